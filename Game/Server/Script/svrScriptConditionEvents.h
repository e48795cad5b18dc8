// The event conditions: each holds only while the manager dispatches its own game event, and enables that
// event when it is set up, so that the manager dispatches it at all. Under another event it is false,
// also as the child of another event's condition, whatever its not flag. Most test the event's local
// unit (the unit that was hit, died, stepped ...) by side and type; "enter_building" tests the building
// too, "ability_used" and "item_used" the event's name, "client_event" the code a client sent.
#pragma once

#include "Game/Server/Script/svrScriptCondition.h"
#include "Game/Server/Script/svrScriptConditionMatch.h"
#include "Game/Server/Script/svrScriptEvent.h"

#include <cstdint>
#include <string>

class kaServerUnit;
class svrScriptManager;

// The code of a client's interface event, as the client sends it and "client_event" names it.
enum ClientEventCode : uint8_t {
    ClientEventNone = 0,
    ClientEventCameraMove = 1,
    ClientEventCameraRotate = 2,
    ClientEventCameraZoom = 3,
    ClientEventUnitSelect = 4,
    ClientEventBuildingDoubleClick = 5,
    // 6 to 15: the digits 0 to 9 of the numeric keypad.
    ClientEventNumpad0 = 6,
    ClientEventNumpad9 = 15,
    ClientEventHintClosed = 16,
    ClientEventHintClosedAlt = 17,
};

// The gate of every event condition, then the keyword's own test, then the children.
class svrScriptConditionEvent : public svrScriptCondition {
public:
    bool Execute() override;

protected:
    // `noLocalUnit` is the report of a test that misses the event's local unit.
    explicit svrScriptConditionEvent(svrScriptEvent event, const ScriptLog::Where& noLocalUnit = {});
    void EnableEvent() const;
    // Runs only during the condition's own event.
    virtual bool Test() = 0;
    // The event's local unit, or null after the report.
    kaServerUnit* LocalUnit() const;

private:
    svrScriptEvent event;
    ScriptLog::Where noLocalUnit;
};

// An event whose local unit must match a side and a type word.
class svrScriptConditionUnitEvent : public svrScriptConditionEvent {
public:
    // The type word, then the side word.
    bool LowLevelInit(const svrScriptValues& values) override;

protected:
    svrScriptConditionUnitEvent(svrScriptEvent event, const ScriptLog::Where& noLocalUnit,
                                const char* typeParam = "unit_type", const char* sideParam = "unit_side");
    // The unit match with CheckUnitType, inverted by the not flag.
    bool Test() override;

    std::string unitType;
    int unitSide = ScriptSideAny;
};

// "attacked": the unit that was hit and lives.
class svrScriptConditionAttacked final : public svrScriptConditionUnitEvent {
public:
    svrScriptConditionAttacked();
};

// "unit_walked": the unit that made one walk step.
class svrScriptConditionUnitWalked final : public svrScriptConditionUnitEvent {
public:
    svrScriptConditionUnitWalked();
};

// "recruited": the unit that was recruited.
class svrScriptConditionRecruited final : public svrScriptConditionUnitEvent {
public:
    svrScriptConditionRecruited();
};

// "unit_changed": the unit that took another's place with a new type or owner.
class svrScriptConditionUnitChanged final : public svrScriptConditionUnitEvent {
public:
    svrScriptConditionUnitChanged();
};

// "leave_building": the unit that went out.
class svrScriptConditionLeaveBuilding final : public svrScriptConditionUnitEvent {
public:
    svrScriptConditionLeaveBuilding();
};

// "spawned": the unit that a player created, not in place of another.
class svrScriptConditionUnitSpawned final : public svrScriptConditionUnitEvent {
public:
    svrScriptConditionUnitSpawned();
};

// "killed": the unit that died. It remembers the last unit it saw die, before the match, so one death
// never fires it twice in a row, even when the first dispatch failed the match.
class svrScriptConditionUnitKilled final : public svrScriptConditionUnitEvent {
public:
    svrScriptConditionUnitKilled();

protected:
    bool Test() override;

private:
    uint32_t lastDead = UINT32_MAX;
};

// "at_finish": the unit that finished its walk, by side and template name alone; the not flag is not
// used. The default "AnyUnit" therefore holds for no unit: no template bears that name.
class svrScriptConditionAtFinish final : public svrScriptConditionUnitEvent {
public:
    svrScriptConditionAtFinish();

protected:
    bool Test() override;
};

// "scroll_used": the unit placed from a scroll, by side, owner and type (only the type is inverted).
class svrScriptConditionScrollUsed final : public svrScriptConditionUnitEvent {
public:
    svrScriptConditionScrollUsed();
    bool LowLevelInit(const svrScriptValues& values) override;

protected:
    bool Test() override;

private:
    ScriptMatch::Player player;
};

// "enter_building": the entering unit, then the building; the not flag inverts both type tests.
class svrScriptConditionEnterBuilding final : public svrScriptConditionUnitEvent {
public:
    svrScriptConditionEnterBuilding();
    bool LowLevelInit(const svrScriptValues& values) override;

protected:
    bool Test() override;

private:
    std::string buildingType;
    int buildingSide = ScriptSideAny;
};

// The event's ability or item name, compared exactly, and its user by type and side; the not flag is not
// used. An empty name in the event is reported and compared like any other.
class svrScriptConditionNamedEvent : public svrScriptConditionEvent {
public:
    bool LowLevelInit(const svrScriptValues& values) override;

protected:
    // `eventName` reads the event's name from the manager.
    using NameGetter = const std::string& (svrScriptManager::*)() const;
    svrScriptConditionNamedEvent(svrScriptEvent event, const char* nameParam, NameGetter eventName,
                                 const ScriptLog::Where& noLocalUnit, const ScriptLog::Where& emptyName);
    bool Test() override;

private:
    NameGetter eventName;
    ScriptLog::Where emptyName;
    std::string name;
    std::string byUnit;
    int bySide = ScriptSideAny;
};

// "ability_used": an ability started.
class svrScriptConditionAbilityUsed final : public svrScriptConditionNamedEvent {
public:
    svrScriptConditionAbilityUsed();
};

// "item_used": an item was used, or a passive item received.
class svrScriptConditionItemUsed final : public svrScriptConditionNamedEvent {
public:
    svrScriptConditionItemUsed();
};

// "client_event": the code of a client's interface event. The event word is a name or a number of
// ClientEventCode, in any case; an unknown one is reported and leaves code 0, which no client sends.
class svrScriptConditionClientEvent final : public svrScriptConditionEvent {
public:
    svrScriptConditionClientEvent();
    bool LowLevelInit(const svrScriptValues& values) override;

protected:
    bool Test() override;

private:
    uint8_t code = ClientEventNone;
};
