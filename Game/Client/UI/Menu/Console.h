// The console: a one-line Lua prompt over the game. Enter runs the typed line in the main Lua state, the
// one in which the settings and the key bindings live; Up and Down walk the lines entered before. The
// Lua function "ToggleConsole", which a key binding can call, shows and hides it:
//
//     cfg.cl_volume_music = -1000      -- typed into the console
//     bind("F9", "ToggleConsole")      -- in the Lua configuration
//
// GameUI owns the one console, whose layout "console.xml" stays loaded with it. Main thread only.
#pragma once

#include "Engine/Api/UI/IEventReaction.h"
#include "Engine/Api/UI/IWindow.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace WK_UI {

class Console {
public:
    // The input line's window id in the layout.
    static constexpr int32_t kInputId = 123516;

    // Loads the layout, binds its input line and registers "ToggleConsole". Needs g_core.
    Console();
    ~Console();
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    // Runs the input line's text, which is kept in the history; false without an input line or when
    // the Lua text fails.
    bool ExecuteLine();
    void HistoryUp();
    void HistoryDown();
    // Shows the console at the first call, hides it at the second, and so on.
    static void Toggle();
    // The program's console; null while there is none.
    static Console* Current();

    IWindow* GetWindow() const { return window.get(); }
    IWindow* GetInput() const { return input; }
    const std::vector<std::string>& GetHistory() const { return history; }

private:
    std::shared_ptr<IWindow> window;
    IWindow* input = nullptr;
    std::vector<std::string> history;
    int32_t historyIndex = 0;
};

// The key reaction of the console's input line: Enter runs the line, Up and Down walk the history. Every
// key event is the console's (1); other events are not (0). It is attached to the line, not registered.
class ExecuteCommandReaction : public IEventReaction {
public:
    ExecuteCommandReaction() : IEventReaction("") {}
    int Execute(IWindow& window, Message& message) override;
};

} // namespace WK_UI
