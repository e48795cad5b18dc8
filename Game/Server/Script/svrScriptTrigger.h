// Joins an action to its conditions: when a dispatched game event finds the trigger enabled and any of
// its conditions holds, the action runs. A trigger fires a limited number of times when given shots.
#pragma once

#include "Game/Common/Util/kaArray.h"

#include <cstdint>
#include <string>

class svrScriptAction;
class svrScriptCondition;
class wkIStream;
struct svrScriptTriggerText;

namespace Xml {
class Element;
}

class svrScriptTrigger {
public:
    // Shots of a trigger that never runs out.
    static constexpr int32_t kUnlimitedShots = -1;

    svrScriptTrigger() = default;
    // A trigger built in code, as the text form builds them: `action` is one of the manager's.
    svrScriptTrigger(std::string name, svrScriptAction& action, int32_t shots, bool enabled);
    virtual ~svrScriptTrigger();
    svrScriptTrigger(const svrScriptTrigger&) = delete;
    svrScriptTrigger& operator=(const svrScriptTrigger&) = delete;

    // "name" and "action" are required, and the action must be loaded; "enabled" and "shots" keep
    // their defaults unless they hold integers. False when a condition cannot be made.
    bool Initialize(const Xml::Element& element);
    // The text form: shots, name, action name and enabled, and the expression as the one top-level
    // condition. False when the action is not loaded or the expression's condition cannot be made.
    bool Initialize(const svrScriptTriggerText& text);
    // Runs the action when a condition holds; false when spent or no condition held. The enabled flag
    // is the caller's test.
    bool Execute();

    const std::string& GetName() const { return name; }
    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value) { enabled = value; }
    int32_t GetShots() const { return shots; }
    void SetShots(int32_t value) { shots = value; }
    const svrScriptAction* GetAction() const { return action; }
    uint32_t GetConditionCount() const { return conditions.GetCount(); }
    // Takes the condition over; false when memory ran out, and then it is gone.
    bool AddCondition(svrScriptCondition* condition);
    // The trigger's part of the saved game: enabled, shots, then its conditions' parts. A stored part
    // with more conditions than the loaded trigger has is refused, as for a condition's children.
    void Serialize(wkIStream& stream);

private:
    bool AnyConditionHolds();

    std::string name;
    bool enabled = true;
    int32_t shots = kUnlimitedShots;
    // One of the manager's actions, which live as long as the triggers.
    svrScriptAction* action = nullptr;
    kaArray<svrScriptCondition*> conditions;
};
