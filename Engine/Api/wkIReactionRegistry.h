// The engine's catalogue of named reactions. Layouts and the program fire reactions through it by name.
//
// Register takes ownership for good: a reaction is never freed while the registry lives, because windows
// may still hold it. A later registration of a name replaces the earlier one for Find and Execute.
#pragma once

#include "Engine/Api/UI/Message.h"

#include <cstdint>
#include <string>

namespace WK_UI {
class IEventReaction;
class IWindow;
} // namespace WK_UI

class wkIReactionRegistry {
public:
    // Takes the reaction (made with new) and sets its registry; a null reaction is ignored.
    virtual void Register(WK_UI::IEventReaction* reaction) = 0;
    // The newest reaction of that name (case-sensitive), or null.
    virtual WK_UI::IEventReaction* Find(const std::string& name) const = 0;
    // Runs the named reaction with the window and a copy of the message; 0 for an unknown name or a null
    // window. The copy carries the window as its message window unless the message names one already.
    virtual int32_t Execute(const std::string& name, WK_UI::IWindow* window,
                            const WK_UI::Message& message) = 0;
    virtual int32_t Execute(const std::string& name, WK_UI::IWindow* window, int32_t type, int32_t param1,
                            int32_t param2, int32_t param3, int32_t param4) = 0;

    // The interface's named state, "menu" or "game"; empty before the first SetState.
    virtual void SetState(const std::string& state) = 0;
    virtual const std::string& GetState() const = 0;

protected:
    virtual ~wkIReactionRegistry() = default;
};
