// The mission script engine's one object, g_scriptManager: the loaded script (defines, actions,
// triggers), the flags that say which game events any loaded condition waits for, and the context of the
// event being dispatched. The server core loads the scripts through it after each map load and calls its
// tick once per game update; the simulation and the players report game events to it, and it runs the
// enabled triggers for each event that some condition waits for. Everything here runs on the server
// thread, except the loading of a new game, which runs on the thread that creates the server before its
// thread starts. Only one server may use it at a time.
//
// Units appear only as ids: -1 for none. Events nest; each dispatch restores the context it found.
#pragma once

#include "Game/Common/Util/kaArray.h"
#include "Game/Server/Script/svrScriptEvent.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

class kaBaseUnit;
class kaServerUnit;
class svrScriptAction;
class svrScriptCondition;
class svrScriptOperator;
class svrScriptTrigger;
class svrServer;
class wkIStream;
struct svrScriptCallText;
struct svrScriptTriggerText;

namespace Xml {
class Element;
}

// A script variable: a text that conditions and operators read and change by the index of its name.
struct svrScriptVariable {
    std::string name;
    std::string value;
};

// The sides of the script words; a UnitSide, or any.
enum ScriptSide : int32_t { ScriptSideNeutral, ScriptSideGood, ScriptSideEvil, ScriptSideAny };

// The comparisons of the script words: the game's value first, the script's second.
enum ScriptCompare : int32_t {
    ScriptCompareLess,
    ScriptCompareLessEqual,
    ScriptCompareEqual,
    ScriptCompareGreater,
    ScriptCompareGreaterEqual
};

class svrScriptManager {
public:
    // The global script, read for every map.
    static constexpr const char* kGlobalScript = "Scripts/global.xml";

    svrScriptManager() = default;
    ~svrScriptManager();
    svrScriptManager(const svrScriptManager&) = delete;
    svrScriptManager& operator=(const svrScriptManager&) = delete;

    // Forgets the previous script and reads the global one. Always true: a missing global script
    // leaves it empty. The event flags and the event id stay as they are.
    bool Initialize(svrServer* server);
    // Reads the map's own script after Initialize; false when the map names one that cannot be read.
    bool LoadLocal();

    // The game events. Each returns at once unless some condition waits for it.
    void OnTick();
    void OnUnitAttacked(int32_t attackerId, int32_t victimId);
    // `deadIsDying`: a kill of the unit was already accepted, so its death is not dispatched again.
    void OnUnitKilled(int32_t deadId, int32_t killerId, bool deadIsDying);
    void OnUnitFinished(int32_t unitId);
    void OnUnitSeen(int32_t seenId, int32_t viewerId);
    void OnUnitWalked(int32_t unitId);
    void OnUnitRecruited(int32_t recruiterId, int32_t recruitedId);
    void OnUnitChanged(int32_t unitId);
    void OnAbilityUsed(int32_t unitId, const std::string& ability);
    void OnEnterBuilding(int32_t unitId, int32_t buildingId);
    void OnLeaveBuilding(int32_t unitId, int32_t buildingId);
    void OnItemUsed(int32_t unitId, const std::string& item);
    // `unitId` -1 keeps the local unit of the surrounding context.
    void OnClientEvent(uint8_t code, int32_t unitId);
    void OnScrollUsed(int32_t unitId);
    void OnUnitSpawned(int32_t unitId);

    // Runs every enabled trigger once, in load order; true.
    bool ExecuteTriggers();
    svrScriptAction* FindAction(const std::string& name) const;
    svrScriptTrigger* FindTrigger(const std::string& name) const;
    void TriggerEnable(const std::string& name, bool enable);
    // A condition waits for the event; ids above 15 are reported and ignored.
    void EnableCondition(int32_t eventId);
    bool IsConditionEnabled(int32_t eventId) const;

    // The script takes them over; false when memory ran out, and then they are gone.
    bool AddAction(std::unique_ptr<svrScriptAction> action);
    bool AddTrigger(std::unique_ptr<svrScriptTrigger> trigger);
    uint32_t GetActionCount() const { return actions.GetCount(); }
    uint32_t GetTriggerCount() const { return triggers.GetCount(); }
    // In load order; the index must be below GetTriggerCount().
    svrScriptTrigger* GetTrigger(uint32_t index) const { return triggers[index]; }

    std::string GetDefine(const std::string& name) const;
    void SetDefine(const std::string& name, const std::string& text) { defines[name] = text; }

    // The event context.
    int32_t GetEventId() const { return eventId; }
    int32_t GetLocalUnitId() const { return localUnitId; }
    int32_t GetTargetUnitId() const { return targetUnitId; }
    // The units of the context, or null when none or gone.
    kaServerUnit* GetLocalUnit() const;
    kaServerUnit* GetTargetUnit() const;
    void SetLocalUnitId(int32_t id) { localUnitId = id; }
    void SetTargetUnitId(int32_t id) { targetUnitId = id; }
    const std::string& GetAbilityName() const { return abilityName; }
    const std::string& GetItemName() const { return itemName; }
    uint8_t GetClientEventCode() const { return clientEventCode; }
    svrServer* GetServer() const { return server; }

    // The factories: a bare object of the keyword's class, or null for an unknown keyword.
    svrScriptCondition* CreateCondition(const std::string& keyword) const;
    svrScriptOperator* CreateOperator(const std::string& keyword) const;
    // The keyword from the element's "type", then Initialize from the element; null on any failure.
    svrScriptCondition* CreateConditionFromXml(const Xml::Element& element) const;
    svrScriptOperator* CreateOperatorFromXml(const Xml::Element& element) const;

    // The words of the script. Sides and comparisons ignore case; an unknown word is reported and
    // taken as any side, or as equal.
    int32_t StrToSide(const std::string& text) const;
    int32_t StrToComp(const std::string& text) const;
    // A player id, or with a leading "Z" or "z" a start zone; false, with id 0, for an empty text.
    bool StrToPlayerId(const std::string& text, uint8_t& id, bool& byZone) const;
    // Whether the unit is of the type word: "AnyUnit", "AnyType" (also for no unit), "AnyHumanoid",
    // "AnyVehicle", "AnyBuilding", "AnyScroll", or else a template name.
    bool CheckUnitType(const kaBaseUnit* unit, const std::string& type) const;
    // Whether `owner` is the player that id (and byZone) select; id 255 selects every player.
    bool CheckUnitPlayer(uint8_t owner, uint8_t id, bool byZone) const;
    // A stat of the unit by its script name, "#max" from its template or "#cur" from the unit itself.
    // False for no unit, another `which` or a stat that has no such value.
    bool GetUnitStat(const kaBaseUnit* unit, const std::string& stat, const std::string& which,
                     float& out) const;
    // The player id that selects every player where CheckUnitPlayer is asked.
    static constexpr uint8_t kAnyPlayer = 255;

    // The index of the variable of that name, made with the value "" when there is none; -1 when the
    // list cannot grow.
    int32_t VariableRegister(const std::string& name);
    // False, with a report, for an index outside the list.
    bool VariableSet(int32_t index, const std::string& value);
    // "" , with a report, for an index outside the list.
    std::string VariableGet(int32_t index) const;
    uint32_t GetVariableCount() const { return variables.GetCount(); }
    const svrScriptVariable& GetVariable(uint32_t index) const { return variables[index]; }

    // The script's part of a saved game, by the stream's direction (svrScriptManagerSerialize.cpp). The
    // scripts were loaded afresh before a read: the stored state goes into them by name, and what does
    // not match only warns, unless what is left of it could not be read in step.
    void Serialize(wkIStream& stream);
    // The warning of a stored count that differs from the loaded one: `kind` "variables", "actions",
    // "triggers" or "conditions".
    static void WarnCountMismatch(const char* kind, uint32_t stored, uint32_t loaded);

    // The text form. Reads a ".crs" file; false when it cannot be read.
    bool LoadScriptText(const std::string& path);
    // An action from an action statement or a bare body, added to the script; a non-empty `name` replaces
    // the statement's own. Null when the text is no action.
    svrScriptAction* CreateActionFromText(const std::string& text, const std::string& name);
    // A trigger and its action from an "on" or "if" statement, added to the script. `keyword` "if" makes
    // a disabled trigger (a nested block, run by "call"), anything else an enabled one.
    svrScriptTrigger* CreateTriggerFromText(const std::string& text, const std::string& keyword);
    // The condition of one condition call, with `childText` as its sub-conditions, or a plain node for
    // an expression. Null for a call of an unknown keyword.
    svrScriptCondition* CreateConditionFromText(const std::string& text, const std::string& childText);
    // The operator of one operator call; null when it does not parse, is unknown or fails to initialize.
    svrScriptOperator* CreateOperatorFromText(const std::string& text);
    // "Reserved_Name_0", "Reserved_Name_1" ... counted from Initialize, so that the anonymous names are
    // the same on every load of a file.
    std::string MakeReservedName();
    // Brackets, "&&" chains and blocks nested deeper than this are reported and not built: each level
    // costs the loader, and later the game, a call on the stack.
    static constexpr uint32_t kMaxTextNesting = 200;

private:
    struct Context;
    class TextLevel;
    class Dispatch;

    void SerializeVariables(wkIStream& stream);
    void SerializeEventFlags(wkIStream& stream);
    void SerializeActions(wkIStream& stream);
    void SerializeTriggers(wkIStream& stream);
    // The k-th loaded trigger of that name, counted from 0; null when there are not that many.
    svrScriptTrigger* FindTrigger(const std::string& name, uint32_t k) const;

    void ClearScript();
    void DropLocalScript();
    void ReadDocument(const Xml::Element& root);
    bool IsDispatched(int32_t event) const;
    // The unit ids that still name a unit; -1 for the others.
    int32_t Existing(int32_t unitId) const;

    std::map<std::string, std::string> defines;
    kaArray<svrScriptAction*> actions;
    kaArray<svrScriptTrigger*> triggers;
    kaArray<svrScriptVariable> variables;
    int32_t eventId = ScriptEventNone;
    svrServer* server = nullptr;
    std::array<bool, kScriptEventFlags> eventFlags{};
    int32_t localUnitId = -1;
    int32_t targetUnitId = -1;
    std::string abilityName;
    std::string itemName;
    uint8_t clientEventCode = 0;
    uint32_t reservedNames = 0;
    // Text builders now running inside one another.
    uint32_t textNesting = 0;
    uint32_t globalActionCount = 0;
    uint32_t globalTriggerCount = 0;
};

extern svrScriptManager g_scriptManager;
