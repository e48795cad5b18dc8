// A named piece of interface behaviour. The reaction registry keys reactions by name and owns each one
// registered with it; layouts name the reactions their controls fire, and the program fires them by name.
//
// Execute's result: non-zero means handled, or for a condition that the condition holds.
#pragma once

#include "Engine/Api/UI/Message.h"

#include <string>

class wkIReactionRegistry;

namespace WK_UI {

class IWindow;

class IEventReaction {
public:
    explicit IEventReaction(std::string name) : name(std::move(name)) {}
    virtual ~IEventReaction() = default;
    IEventReaction(const IEventReaction&) = delete;
    IEventReaction& operator=(const IEventReaction&) = delete;

    // Runs Execute with the default message {0, -1, 0, 0, 0}; every call sees the same one.
    virtual int ExecuteDefault(IWindow& window) {
        static Message defaults(kEventNone, -1);
        return Execute(window, defaults);
    }
    virtual int Execute(IWindow& window, Message& message) = 0;

    // The key under which the registry holds the reaction.
    std::string name;
    // Set by the registry when it takes the reaction; null for a reaction that was never registered.
    wkIReactionRegistry* registry = nullptr;
};

} // namespace WK_UI
