/*
 * Loads the console window, runs its input line as Lua and makes it switchable from Lua. Key
 * events reach the shared ExecuteCommandReaction, which finds the console through Current and
 * calls the method for the key. The pointer to the current console and the show-or-hide flag are
 * file-wide, so the static Toggle works without an object.
 */
#include "Game/Client/UI/Menu/Console.h"

#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIWindowLoader.h"
#include "Engine/Api/wkIWindowManager.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/UI/Menu/Options.h"
#include "Stockpile/Scripting.h"

namespace WK_UI {

namespace {

constexpr const char* kLayout = "console.xml";
constexpr const char* kToggleFunction = "ToggleConsole";
// DirectInput scan codes of the keys that the input line acts on.
constexpr int32_t kScanEnter = 28;
constexpr int32_t kScanUp = 200;
constexpr int32_t kScanDown = 208;
constexpr int32_t kScanCodeMask = 0xFF;

Console* current = nullptr;
// The next Toggle shows the console.
bool toggleShows = true;

// Shared by every console; it keeps no state of its own.
ExecuteCommandReaction commandReaction;

} // namespace

Console::Console() {
    g_core->GetWindowLoader()->Load(InterfaceLayoutPath(kLayout), window, kLayoutGoodSkin, 0);
    input = window ? window->GetChildById(kInputId) : nullptr;
    // The reaction is a file-wide object attached by address; it holds no console, so it outlives
    // each of them.
    if (input)
        input->AttachReaction(kEventKey, &commandReaction);
    current = this;
    // The lambda captures nothing and goes through the static Toggle, so the Lua function can
    // still be called after this console is gone. Its 0 tells Lua that there are no results.
    Scripting::GetMainState().SetFunction(kToggleFunction, [](lua_State*) {
        Toggle();
        return 0;
    });
}

Console::~Console() {
    // Only the console that is still current clears the pointer. If a new one was made before this
    // one is destroyed, the new one stays current.
    if (current == this)
        current = nullptr;
    if (!window)
        return;
    g_core->GetWindowManager()->Hide(window.get());
    g_core->GetWindowUnloader()->Unload(window);
}

Console* Console::Current() {
    return current;
}

bool Console::ExecuteLine() {
    if (!input)
        return false;
    const std::string line = input->GetText();
    // Stored before it runs, so a line that fails in Lua is kept too. Empty and repeated lines are
    // stored as well.
    history.push_back(line);
    return Scripting::DoString(Scripting::GetMainState(), line, true);
}

void Console::HistoryUp() {
    if (!input || history.empty())
        return;
    if (historyIndex != static_cast<int32_t>(history.size()) - 1) {
        ++historyIndex;
        input->SetText(history[historyIndex]);
    }
}

void Console::HistoryDown() {
    if (!input)
        return;
    if (historyIndex > 0) {
        --historyIndex;
        input->SetText(history[historyIndex]);
    }
}

void Console::Toggle() {
    const bool show = toggleShows;
    toggleShows = !toggleShows;
    if (!current || !current->window)
        return;
    wkIWindowManager& manager = *g_core->GetWindowManager();
    if (!show) {
        manager.Hide(current->window.get());
        return;
    }
    manager.Show(current->window);
    // The line takes the keys at once, so that the player can type.
    if (current->input)
        current->input->StartEffect();
}

int ExecuteCommandReaction::Execute(IWindow&, Message& message) {
    if (message.type != kEventKey)
        return 0;
    Console* console = Console::Current();
    if (!console)
        return 1;
    // Only the low byte is the scan code: 0x11C masked with 0xFF gives 0x1C, which is 28, Enter.
    // Other keys do nothing here but are still answered with 1.
    switch (message.param3 & kScanCodeMask) {
    case kScanEnter:
        console->ExecuteLine();
        break;
    case kScanUp:
        console->HistoryUp();
        break;
    case kScanDown:
        console->HistoryDown();
        break;
    default:
        break;
    }
    return 1;
}

} // namespace WK_UI
