/*
 * Loads the mission scripts and runs their triggers when the game reports an event. Initialize
 * must come first: it stores the server, empties the script and reads the global part, whose size
 * it records so that LoadLocal can later replace only the map's part. Each event method checks its
 * flag, then builds a Dispatch, which saves the shared event context, sets the new one, runs the
 * enabled triggers and restores the old context when it is destroyed. Conditions and operators
 * reached from a trigger read that context through the manager, so it must be complete before Run.
 */
#include "Game/Server/Script/svrScriptManager.h"

#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIMap.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Script/svrScriptAction.h"
#include "Game/Server/Script/svrScriptCondition.h"
#include "Game/Server/Script/svrScriptLog.h"
#include "Game/Server/Script/svrScriptOperator.h"
#include "Game/Server/Script/svrScriptTrigger.h"
#include "Stockpile/Xml.h"

svrScriptManager g_scriptManager;

namespace {

constexpr std::string_view kSource = "Game\\Server\\ScriptManager";
constexpr ScriptLog::Where kGlobalWithoutRoot{kSource, 342, "svrScriptManager::Initialize"};
constexpr ScriptLog::Where kLocalWithoutRoot{kSource, 743, "svrScriptManager::LoadLocal"};
constexpr ScriptLog::Where kUnknownEvent{kSource, 1486, "svrScriptManager::EnableCondition"};

// "Scripts\" and the map's script name.
constexpr const char* kLocalScriptFolder = "Scripts\\";
// A map script of this ending, case included, is in the text form.
constexpr std::string_view kTextScriptExtension = ".crs";

} // namespace

// The context that one dispatch replaces and restores.
struct svrScriptManager::Context {
    int32_t eventId;
    int32_t localUnitId;
    int32_t targetUnitId;
    std::string abilityName;
    std::string itemName;
    uint8_t clientEventCode;
};

// Sets the event's context for the triggers, then puts back what it found, ids of units that were
// already gone as -1.
class svrScriptManager::Dispatch {
public:
    // Copies the surrounding context before any setter touches it, so construct this before
    // changing a context field. Unit ids are checked at this moment, not on restore: a unit that
    // disappears during the dispatch still gets its id back, and GetLocalUnit or GetTargetUnit
    // then looks it up afresh.
    Dispatch(svrScriptManager& manager, int32_t event)
        : manager(manager), saved{manager.eventId,
                                  manager.Existing(manager.localUnitId),
                                  manager.Existing(manager.targetUnitId),
                                  manager.abilityName,
                                  manager.itemName,
                                  manager.clientEventCode} {
        pendingEvent = event;
    }
    // Runs at the end of the scope or full expression, also when an exception leaves the triggers,
    // so a nested event can't leave its units or names behind in the outer one.
    ~Dispatch() {
        manager.eventId = saved.eventId;
        manager.localUnitId = saved.localUnitId;
        manager.targetUnitId = saved.targetUnitId;
        manager.abilityName = std::move(saved.abilityName);
        manager.itemName = std::move(saved.itemName);
        manager.clientEventCode = saved.clientEventCode;
    }
    // A copy would restore the same context a second time, possibly over a newer one.
    Dispatch(const Dispatch&) = delete;
    Dispatch& operator=(const Dispatch&) = delete;

    Dispatch& Local(int32_t id) {
        manager.localUnitId = id;
        return *this;
    }
    // An event that skips this keeps the target of the surrounding context, since nothing resets
    // it to -1.
    Dispatch& Target(int32_t id) {
        manager.targetUnitId = id;
        return *this;
    }
    // The event id changes only here, so until Run the manager still shows the surrounding event.
    void Run() {
        manager.eventId = pendingEvent;
        manager.ExecuteTriggers();
    }

private:
    svrScriptManager& manager;
    Context saved;
    int32_t pendingEvent;
};

svrScriptManager::~svrScriptManager() {
    ClearScript();
}

void svrScriptManager::ClearScript() {
    triggers.DeleteAll();
    actions.DeleteAll();
}

bool svrScriptManager::Initialize(svrServer* newServer) {
    server = newServer;
    defines.clear();
    ClearScript();
    variables.Clear();
    localUnitId = -1;
    targetUnitId = -1;
    abilityName.clear();
    itemName.clear();
    clientEventCode = 0;
    reservedNames = 0;
    // Zeroed before the early returns below, so that without a readable global script everything
    // loaded afterwards counts as the map's own.
    globalActionCount = 0;
    globalTriggerCount = 0;
    wkOwned<wkIFileData> file = server->GetCore()->GetFileSystem()->OpenFile(kGlobalScript);
    if (!file)
        return true;
    const Xml::Document document = Xml::Document::Parse(file->GetText(), kGlobalScript);
    if (!document.IsWellFormed())
        return true;
    if (!document.Root()) {
        ScriptLog::Error(kGlobalWithoutRoot);
        return true;
    }
    ReadDocument(document.Root());
    // Marks where the global part ends. With 3 global actions and 5 from the map the list holds 8,
    // and DropLocalScript pops until 3 remain.
    globalActionCount = actions.GetCount();
    globalTriggerCount = triggers.GetCount();
    return true;
}

// Popping from the end is enough because the map's entries are appended after the global ones.
// Defines, variables and event flags are left alone.
void svrScriptManager::DropLocalScript() {
    while (triggers.GetCount() > globalTriggerCount)
        delete triggers.PopBack();
    while (actions.GetCount() > globalActionCount)
        delete actions.PopBack();
}

bool svrScriptManager::LoadLocal() {
    const std::string name = server->GetScriptName();
    // No name means the map has no script, which counts as success and leaves the loaded script
    // untouched.
    if (name.empty())
        return true;
    // Happens before the file is opened, so a failed load leaves just the global script.
    DropLocalScript();
    const std::string path = kLocalScriptFolder + name;
    if (name.ends_with(kTextScriptExtension))
        return LoadScriptText(path);
    wkOwned<wkIFileData> file = server->GetCore()->GetFileSystem()->OpenFile(path);
    if (!file)
        return false;
    const Xml::Document document = Xml::Document::Parse(file->GetText(), path);
    if (!document.IsWellFormed())
        return false;
    if (!document.Root()) {
        ScriptLog::Error(kLocalWithoutRoot);
        return false;
    }
    ReadDocument(document.Root());
    return true;
}

// Every action of the document before its first trigger, so a trigger may name an action below it.
void svrScriptManager::ReadDocument(const Xml::Element& root) {
    for (Xml::Element element : root.Children("action")) {
        auto action = std::make_unique<svrScriptAction>();
        // An entry that fails to initialize is freed with its unique_ptr, and reading goes on with
        // the next.
        if (action->Initialize(element))
            AddAction(std::move(action));
    }
    for (Xml::Element element : root.Children("trigger")) {
        auto trigger = std::make_unique<svrScriptTrigger>();
        if (trigger->Initialize(element))
            AddTrigger(std::move(trigger));
    }
}

bool svrScriptManager::AddAction(std::unique_ptr<svrScriptAction> action) {
    if (actions.PushBack(action.get()) < 0)
        return false;
    // Ownership is given up only once the array holds the pointer; on failure the unique_ptr still
    // frees the action.
    action.release();
    return true;
}

bool svrScriptManager::AddTrigger(std::unique_ptr<svrScriptTrigger> trigger) {
    if (triggers.PushBack(trigger.get()) < 0)
        return false;
    trigger.release();
    return true;
}

int32_t svrScriptManager::Existing(int32_t unitId) const {
    return server && server->GetUnit(unitId) ? unitId : -1;
}

// The index is not checked, so pass only the event constants; IsConditionEnabled is the variant
// for arbitrary ids.
bool svrScriptManager::IsDispatched(int32_t event) const {
    return eventFlags[event];
}

void svrScriptManager::OnTick() {
    if (IsDispatched(ScriptEventTick))
        Dispatch(*this, ScriptEventTick).Run();
}

void svrScriptManager::OnUnitAttacked(int32_t attackerId, int32_t victimId) {
    // The local unit is the one the event happens to, so the victim goes there although the
    // attacker is the first argument.
    if (IsDispatched(ScriptEventUnitAttacked))
        Dispatch(*this, ScriptEventUnitAttacked).Local(victimId).Target(attackerId).Run();
}

void svrScriptManager::OnUnitKilled(int32_t deadId, int32_t killerId, bool deadIsDying) {
    if (IsDispatched(ScriptEventUnitKilled) && !deadIsDying)
        Dispatch(*this, ScriptEventUnitKilled).Local(deadId).Target(killerId).Run();
}

void svrScriptManager::OnUnitFinished(int32_t unitId) {
    // A unit that finishes again inside the handling starts no nested dispatch of the same event.
    if (IsDispatched(ScriptEventUnitFinished) && eventId != ScriptEventUnitFinished)
        Dispatch(*this, ScriptEventUnitFinished).Local(unitId).Run();
}

void svrScriptManager::OnUnitSeen(int32_t seenId, int32_t viewerId) {
    if (IsDispatched(ScriptEventUnitSeen))
        Dispatch(*this, ScriptEventUnitSeen).Local(seenId).Target(viewerId).Run();
}

void svrScriptManager::OnUnitWalked(int32_t unitId) {
    // Compares with the innermost event only: a walk directly inside a walk is ignored, but one
    // inside an attack that a walk caused is dispatched.
    if (IsDispatched(ScriptEventUnitWalked) && eventId != ScriptEventUnitWalked)
        Dispatch(*this, ScriptEventUnitWalked).Local(unitId).Run();
}

void svrScriptManager::OnUnitRecruited(int32_t recruiterId, int32_t recruitedId) {
    if (IsDispatched(ScriptEventUnitRecruited))
        Dispatch(*this, ScriptEventUnitRecruited).Local(recruitedId).Target(recruiterId).Run();
}

void svrScriptManager::OnUnitChanged(int32_t unitId) {
    if (IsDispatched(ScriptEventUnitChanged))
        Dispatch(*this, ScriptEventUnitChanged).Local(unitId).Run();
}

void svrScriptManager::OnAbilityUsed(int32_t unitId, const std::string& ability) {
    if (!IsDispatched(ScriptEventAbilityUsed))
        return;
    // A named object, because the old ability name must be saved before the next line overwrites
    // it.
    Dispatch dispatch(*this, ScriptEventAbilityUsed);
    abilityName = ability;
    dispatch.Local(unitId).Run();
}

void svrScriptManager::OnEnterBuilding(int32_t unitId, int32_t buildingId) {
    if (IsDispatched(ScriptEventEnterBuilding))
        Dispatch(*this, ScriptEventEnterBuilding).Local(unitId).Target(buildingId).Run();
}

void svrScriptManager::OnLeaveBuilding(int32_t unitId, int32_t buildingId) {
    if (IsDispatched(ScriptEventLeaveBuilding))
        Dispatch(*this, ScriptEventLeaveBuilding).Local(unitId).Target(buildingId).Run();
}

void svrScriptManager::OnItemUsed(int32_t unitId, const std::string& item) {
    if (!IsDispatched(ScriptEventItemUsed))
        return;
    Dispatch dispatch(*this, ScriptEventItemUsed);
    itemName = item;
    dispatch.Local(unitId).Run();
}

void svrScriptManager::OnClientEvent(uint8_t code, int32_t unitId) {
    if (!IsDispatched(ScriptEventClientEvent))
        return;
    Dispatch dispatch(*this, ScriptEventClientEvent);
    clientEventCode = code;
    if (unitId != -1)
        dispatch.Local(unitId);
    dispatch.Run();
}

void svrScriptManager::OnScrollUsed(int32_t unitId) {
    if (IsDispatched(ScriptEventScrollUsed))
        Dispatch(*this, ScriptEventScrollUsed).Local(unitId).Run();
}

void svrScriptManager::OnUnitSpawned(int32_t unitId) {
    if (IsDispatched(ScriptEventUnitSpawned))
        Dispatch(*this, ScriptEventUnitSpawned).Local(unitId).Run();
}

// Each trigger's enabled state is read when its turn comes, so a trigger can switch a later one on
// or off within the same pass, while a change to an earlier one waits for the next event.
bool svrScriptManager::ExecuteTriggers() {
    // Triggers may be added while the pass runs, so the count is read anew each time.
    for (uint32_t i = 0; i < triggers.GetCount(); ++i)
        if (triggers[i]->IsEnabled())
            triggers[i]->Execute();
    return true;
}

// The first match wins, so a global action hides a map action of the same name.
svrScriptAction* svrScriptManager::FindAction(const std::string& name) const {
    for (svrScriptAction* action : actions)
        if (action->GetName() == name)
            return action;
    return nullptr;
}

svrScriptTrigger* svrScriptManager::FindTrigger(const std::string& name) const {
    for (svrScriptTrigger* trigger : triggers)
        if (trigger->GetName() == name)
            return trigger;
    return nullptr;
}

// Unlike FindTrigger, this reaches all triggers that share the name.
void svrScriptManager::TriggerEnable(const std::string& name, bool enable) {
    for (svrScriptTrigger* trigger : triggers)
        if (trigger->GetName() == name)
            trigger->SetEnabled(enable);
}

void svrScriptManager::EnableCondition(int32_t event) {
    // The negative test comes before the cast, which would otherwise turn -1 into a huge index.
    // Ids 0 to 15 pass; 16 is reported.
    if (event < 0 || static_cast<uint32_t>(event) >= kScriptEventFlags) {
        ScriptLog::Error(kUnknownEvent);
        return;
    }
    eventFlags[event] = true;
}

bool svrScriptManager::IsConditionEnabled(int32_t event) const {
    return event >= 0 && static_cast<uint32_t>(event) < kScriptEventFlags && eventFlags[event];
}

std::string svrScriptManager::GetDefine(const std::string& name) const {
    // Uses find because operator[] would insert an entry. An unknown define and an empty one look
    // the same to the caller.
    const auto found = defines.find(name);
    return found == defines.end() ? std::string() : found->second;
}

// Looks the id up on each call instead of keeping a pointer, since triggers may remove the unit
// while the event is still being handled.
kaServerUnit* svrScriptManager::GetLocalUnit() const {
    return server ? server->GetUnit(localUnitId) : nullptr;
}

kaServerUnit* svrScriptManager::GetTargetUnit() const {
    return server ? server->GetUnit(targetUnitId) : nullptr;
}
