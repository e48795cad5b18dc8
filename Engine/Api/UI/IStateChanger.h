// A forwarding reaction: one that, after its own work, hands the event on to a target reaction. The
// target is found by name in the registry, or given directly when it is itself a state changer.
#pragma once

#include "Engine/Api/UI/IEventReaction.h"
#include "Engine/Api/wkIReactionRegistry.h"

namespace WK_UI {

class IStateChanger : public IEventReaction {
public:
    using IEventReaction::IEventReaction;

    // The target's result, or true when there is no target.
    virtual bool ExecuteTarget(IWindow& window, Message& message) {
        return target ? target->Execute(window, message) != 0 : true;
    }
    // False, keeping the target, when the registry has no reaction of that name.
    virtual bool SetTargetByName(std::string targetName) {
        IEventReaction* found = registry ? registry->Find(targetName) : nullptr;
        if (!found)
            return false;
        target = found;
        return true;
    }
    // Only another state changer is accepted.
    virtual bool SetTarget(IEventReaction* reaction) {
        if (!dynamic_cast<IStateChanger*>(reaction))
            return false;
        target = reaction;
        return true;
    }
    // Swaps in a newer reaction of the target's own name; false for any other name.
    virtual bool ReplaceTargetIfSameName(IEventReaction* reaction) {
        if (!reaction || !target || reaction->name != target->name)
            return false;
        target = reaction;
        return true;
    }

    IEventReaction* GetTarget() const { return target; }

private:
    IEventReaction* target = nullptr; // owned by the registry
};

// The base of the program's state changers.
class clUIStateChanger : public IStateChanger {
public:
    using IStateChanger::IStateChanger;
};

} // namespace WK_UI
