// The server's unit: the base unit plus what only the authoritative game knows of it: the queue of
// commands it carries out, its spirit and experience rounds, its script variables and the messages that
// keep every client's picture of it up to date. The server creates one of its kinds (controllable,
// civilian, building); the registry owns every unit of a game, and the owning player lists it too.
//
// kaServerUnit.cpp holds the state and the per-tick update, kaServerUnitCommands.cpp the command queue,
// kaServerUnitMovement.cpp the walks that commands ask for, kaServerUnitItems.cpp, kaServerUnitInfluences.cpp
// and kaServerUnitAbilities.cpp what the unit carries, what lies on it and what it can do.
#pragma once

#include "Game/Common/Units/kaBaseUnit.h"
#include "Game/Server/Commands/svrUnitBaseCommand.h"

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

class kaInfluenceItem;
class kaItemTemplate;
class svrPlayer;
class svrServer;
class svrUnitBaseAbility;

// The kinds of server unit, as GetUnitClass answers and the saved game stores them.
enum class ServerUnitClass : uint32_t { None = 0, Controllable = 1, Civilian = 2, Building = 3 };

// The unit states that the server's units add to those of the base unit.
enum ServerUnitState : uint32_t {
    StateAttacking = 4,
    StateRecruiting = 8,
    StateBeingRecruited = 9,
    StateWorking = 10,
    StateRepairing = 11, // a builder at a building's repair
    StateHealing = 12,
    StateBeingHealed = 13,
    StateListening = 14, // a civilian held by a preacher
    StatePrayingIdle = 16,
    StateManoeuvring = 17, // an aircraft lands or lifts off
    StateMounting = 18,    // a turret being built
};

// One entry of a building's production queue, worked off front first: a new unit, or the upgrade of a
// unit inside (or of the building itself) to another template.
struct ProductionEntry {
    // The first serial of the new-unit entries; each building counts down from here.
    static constexpr int32_t kFirstNewUnitSerial = -1;

    // An upgrade: the id of the unit to upgrade; a new unit: a negative serial (-2, -3, ...).
    int32_t id = kFirstNewUnitSerial;
    uint32_t templateId = 0;  // to create, or to upgrade to
    float timeLeft = 0;       // seconds
    float price = 0;          // paid with the request, refunded on cancel
    UnitCell cell = {-1, -1}; // given with the request and announced; not where the unit appears

    bool IsNewUnit() const { return id < 0; }
};

// Why the last walk stopped short.
enum class MoveFailState : uint32_t { None = 0, BlockedWalking = 1, BlockedRunning = 2, NoPath = 3 };

using UnitVariables = std::map<std::string, std::string>;

// Both lists are owning and walked in order: influences in order of application, abilities by name.
using UnitInfluences = std::vector<std::unique_ptr<kaInfluenceItem>>;
using UnitAbilities = std::map<std::string, std::unique_ptr<svrUnitBaseAbility>>;

class kaServerUnit : public kaBaseUnit {
public:
    // Seconds between two spirit and experience rounds.
    static constexpr float kRoundSeconds = 2.0f;

    // `map` is the map the unit stands on from the start, or null when its creator places it.
    kaServerUnit(svrServer& server, wkICore* core, const kaUnitTemplate* unitTemplate, uint32_t id,
                 wkIEntity* entity, wkIMap* map);
    // Deletes the queued commands, the abilities and the influences; no influence is withdrawn.
    ~kaServerUnit() override;

    // kaBaseUnit
    void SetCell(int16_t x, int16_t y) override;
    float GetSpeedFactor() const override { return kaBaseUnit::GetSpeedFactor() * crewSpeedFactor; }
    bool IsMoving() const override { return !arrived; }
    void Update(float dt) override;
    void ClearPath() override;
    void StopMoving(uint32_t flag, bool keepSpeed) override;
    void BuildLinePath(UnitCell from, UnitCell to, bool running) override;
    void Halt() override;
    bool CanMove() const override;
    void StepAlongPath(bool running) override;
    // Every active ability stops, then the base.
    void OnRemove(bool quiet) override;

    // The command queue (kaServerUnitCommands.cpp).

    // Tells the front command, then deletes every command. A command whose own call is under way is
    // taken out at once but deleted only when that call has returned.
    virtual void ClearCommands();
    // Commands that one unit may hold, the running one included. A player who queues waypoints by hand
    // stays far below; the orders of a client that floods one unit end here.
    static constexpr uint32_t kMaxQueuedCommands = 256;
    // Appends; the unit owns the command. A command given to an idle unit starts in this call. A full
    // queue drops the command.
    virtual void QueueCommand(std::unique_ptr<svrUnitBaseCommand> command);
    // Runs the front command, or starts the next ones until one takes.
    virtual void ProcessCommands();
    virtual void PopCommand();
    // To the front command, started or not; nothing when the queue is empty.
    virtual void NotifyCommand(UnitCommandEvent event, uint32_t argument);
    virtual bool IsCommandRunning() const { return commandRunning; }
    // The type of the running command; None when no command runs.
    UnitCommandType GetCurrentCommandType() const;
    // A heal or recruit command at its work.
    bool IsPerformingCommand() const;
    uint32_t GetCommandCount() const { return static_cast<uint32_t>(commands.size()); }

    // Movement (kaServerUnitMovement.cpp). Options are those of wkIMap::PlanPath.

    // Plans from the unit's cell and sets off; false, with moveFailState NoPath, when there is no path.
    virtual bool MoveTo(UnitCell cell, bool run, uint32_t optionA, uint32_t optionB);
    virtual bool MoveToUnit(kaServerUnit& target, bool run, uint32_t option);
    // Whether a path exists, without moving the unit.
    virtual bool FindPath(UnitCell cell, bool run, uint32_t optionA, uint32_t optionB);
    // PackUnitMove with the steps still to go, to every player; nothing when none remain.
    void BroadcastPath(bool run);
    // Whether the cell ahead is taken.
    virtual bool IsPathBlocked();
    // Asked by a unit whose path this one blocks.
    virtual void StepAside(kaServerUnit* other);
    // Called when MoveTo or MoveToUnit found no path.
    virtual void OnPathFailed() {}
    // Called whenever the unit came to a stop.
    virtual void OnStopped() {}
    UnitCell GetMoveTarget() const { return moveTarget; }

    // Production (kaServerUnitProduction.cpp). Only a building's update works the queue.

    // Appends an entry and answers its id: `unitId` for an upgrade, a new serial for a new unit (-1).
    // A queue that cannot grow stays as it was, and the answer is -1.
    int32_t QueueProduction(uint32_t templateId, float seconds, float price, int32_t unitId, UnitCell cell);
    // Removes the last entry, or the one of that id, and refunds its price to the owner; false for an
    // empty queue or an unknown id.
    bool CancelProduction(int32_t entryId, bool last);
    // Works the front entry by dt seconds.
    void UpdateProduction(float dt);
    const kaArray<ProductionEntry>& GetProduction() const { return production; }
    // Where a unit that leaves the building heads: the rally cell, the rally unit's cell or the exit
    // cell, held within the building's cells widened by `margin`; (-1, -1) when none is set.
    UnitCell ExitTarget(UnitCell margin);
    // Starting work first ends a repair; the builders inside work while the flag is set.
    void SetWorking(bool value) override;

    // The kinds.
    virtual ServerUnitClass GetUnitClass() const = 0;
    // Once a tick after the unit's update; dt in seconds.
    virtual void Think(float /*dt*/) {}
    // A civilian's own ways; other kinds do nothing and answer false.
    virtual bool FleeFrom(kaServerUnit* /*danger*/) { return false; }
    virtual bool StartRoaming(uint32_t /*network*/) { return false; }

    // Other units.

    // Another unit left the game: the front command hears of it and, unless `keepTargets`, the abilities
    // drop it as their target.
    virtual void OnUnitRemoved(int32_t unitId, bool keepTargets);
    // Another unit was replaced under the same id: the abilities look their targets of that id up again.
    virtual void OnUnitReplaced(int32_t unitId);
    // The server's line-of-fire test; range in cells.
    virtual bool HasLineOfFire(kaServerUnit& target, float range);
    // Re-announces the whole unit to every player, as after a saved game was loaded.
    virtual void SendFullState();
    // The saved record (kaServerUnitSerialize.cpp); the kinds append their own parts. On reading, the
    // unit was built from its template, so its abilities exist before their records are read.
    void Serialize(wkIStream& stream) override;

    // Items (kaServerUnitItems.cpp). Every change is told to every player.

    // Puts the item into the first empty slot and takes it (`item` becomes null); a passive item's
    // influences apply at once and the scripts hear of it. -1, and the caller keeps the item, when the
    // unit holds its maximum or no slot is empty. `seller`, the building that sold it, may not sell
    // entry `listIndex` again for the template's buy delay; null and -1 for an item from nowhere.
    virtual int32_t AddItem(std::unique_ptr<kaBaseItem>& item, kaBaseUnit* seller, int32_t listIndex);
    // Uses the item in the slot: an angel's item summons its angel at the cell, any other applies its
    // influences for their time. False when the slot is empty, the item is passive or not ready, or none
    // of its influences took.
    virtual bool ActivateItem(uint32_t slot, UnitCell cell);
    void RemoveItem(uint32_t slot) override;
    // Announces every carried item again, with one timer message per use already made; with `reapply`
    // the passive items' influences go on once more, as after an upgrade.
    void SendItems(bool reapply);

    // Influences (kaServerUnitInfluences.cpp).

    // Applies the influence and keeps it; a "single" one first removes every influence of its name.
    // False when it could not be applied, and then it is deleted.
    virtual bool AddInfluence(std::unique_ptr<kaInfluenceItem> influence, bool permanent);
    // Withdraws, announces and deletes every influence of that name; true when there was one. One whose
    // own Update is under way is deleted only when that call has returned.
    virtual bool RemoveInfluence(const std::string& name);
    bool HasInfluence(const std::string& name) const override;
    // The name of the first influence with a child of that type word; empty when none.
    std::string FindInfluenceWithEffect(const std::string& effect) const override;
    // In order of application. While the influences' updates run, one removed meanwhile still counts and
    // reads as null until the walk ends.
    uint32_t GetInfluenceCount() const { return static_cast<uint32_t>(influences.size()); }
    // Null past the end.
    kaInfluenceItem* GetInfluence(uint32_t i) const;

    // Abilities (kaServerUnitAbilities.cpp).

    // Clones the abilities that the template names, in its order, once each; unknown names are left out.
    virtual void CreateAbilities();
    // Null for a name the unit lacks, and past the end.
    virtual svrUnitBaseAbility* GetAbility(const std::string& name) const;
    virtual svrUnitBaseAbility* GetAbilityByIndex(uint32_t i) const;
    virtual uint32_t GetAbilityCount() const { return static_cast<uint32_t>(abilities.size()); }
    const std::vector<std::string>& GetAbilityNames() const { return abilityNames; }

    // State.

    // The side the spirit now calls for, or -1 for no change.
    virtual int32_t CheckSpiritConversion();
    // Spirit within 0..100, with the player whose action changed it; no message.
    virtual void ChangeSpirit(float value, uint8_t playerId);
    // Both tell every client, then set the flag.
    virtual void ChangeAutoAbilities(bool on);
    virtual void ChangeAggressive(bool on);
    virtual void SetRecruiter(uint8_t playerId) { recruiter = playerId; }
    virtual uint8_t GetRecruiter() const { return recruiter; }
    virtual void SetWorth(float value) { worth = value; }
    virtual float GetWorth() const { return worth; }
    // The crew's effect on a vehicle's speed and fire rate, told to every client; the enter and leave
    // commands and production call it when units come or go.
    void UpdateCrewBonus();
    float GetCrewFireFactor() const { return crewFireFactor; }
    // Turns the unit to a random direction unless it is a vehicle; answers its direction.
    uint32_t RandomizeDirection();

    // Script variables: a name the unit lacks reads as the empty text. Import and export add only the
    // names that the receiving side does not have yet.
    std::string GetVar(const std::string& name) const;
    void SetVar(const std::string& name, const std::string& value) { variables[name] = value; }
    virtual void ImportVars(const UnitVariables& from);
    virtual void ExportVars(UnitVariables& to) const;

    bool IsDying() const { return dying; }
    void SetDying() { dying = true; }
    bool IsScriptedOwner() const { return scriptedOwner; }
    void SetScriptedOwner(bool value) { scriptedOwner = value; }
    bool IsAutonomous() const { return autonomous; }
    void SetAutonomous(bool value) { autonomous = value; }
    uint8_t GetCreateFlagA() const { return createFlagA; }
    uint8_t GetCreateFlagB() const { return createFlagB; }
    void SetCreateFlags(uint8_t a, uint8_t b) {
        createFlagA = a;
        createFlagB = b;
    }
    int32_t GetHistoryIndex() const { return historyIndex; }
    bool IsAngel() const { return angel; }
    bool HasAutoAbilities() const { return autoAbilities; }
    bool IsAggressive() const { return aggressive; }
    MoveFailState GetMoveFailState() const { return moveFailState; }
    uint32_t GetBlockedCount() const { return blockedCount; }
    int32_t GetShootTarget() const { return shootTarget; }
    void SetShootTarget(int32_t id) { shootTarget = id; }
    int32_t GetUnreachableTarget() const { return unreachableTarget; }
    uint32_t GetUnreachableCount() const { return unreachableCount; }
    // The player whose action last changed the unit's spirit.
    uint8_t GetSpiritChanger() const { return spiritChanger; }
    void SetUnreachable(int32_t target, uint32_t count) {
        unreachableTarget = target;
        unreachableCount = count;
    }
    uint8_t GetConvertedBy() const { return convertedBy; }
    void SetConvertedBy(uint8_t playerId) { convertedBy = playerId; }
    UnitCell GetExitCell() const { return exitCell; }
    // kNoId and kNoCell when not set.
    uint32_t GetRallyUnitId() const { return rallyUnit; }
    UnitCell GetRallyCell() const { return rallyCell; }
    void SetExitCell(UnitCell value) { exitCell = value; }
    // The path's directions and how many of them are behind the unit.
    const kaArray<uint32_t>& GetPath() const { return path; }
    uint32_t GetPathIndex() const { return pathIndex; }
    svrServer& GetServer() const { return server; }
    // The owning player, or null.
    svrPlayer* FindOwner() const;

protected:
    // The steps of Update for what lies on the unit and what it can do.
    void UpdateInfluences();
    void TickAbilities(float dt);
    // The influences of a template, each cloned and added; the number that took.
    uint32_t ApplyItemInfluences(const kaItemTemplate& itemTemplate, bool permanent);
    void RunRound();
    void FadeSpirit(svrPlayer& owner);
    void MaybeFallIll();
    void GainExperience();
    void NotifyNewlySeen(UnitCell from, UnitCell to);
    void SendStop(uint8_t flag);
    // Production steps (kaServerUnitProduction.cpp).
    void UpdateNewUnit(ProductionEntry& entry, float dt);
    void UpdateUpgrade(ProductionEntry& entry, float dt);
    // The cell for a unit made here, or the building's own cell when there is no room.
    UnitCell FindPlaceFor(kaServerUnit& made);
    bool CanStandAt(kaServerUnit& made, UnitCell cell, UnitCell halfSize);
    void SendToRally(kaServerUnit& made);
    // The parts of the saved record that hold lists.
    void SerializeProduction(wkIStream& stream);
    void SerializeVariables(wkIStream& stream);
    void SerializeCommands(wkIStream& stream);
    void SerializeInfluences(wkIStream& stream);
    void SerializeAbilities(wkIStream& stream);
    void SerializeItems(wkIStream& stream);
    void ApplyUpgrade(kaServerUnit& upgraded, const kaUnitTemplate& next, const ProductionEntry& entry);
    void FinishUpgradeOf(kaServerUnit& upgraded, const std::string& previousTemplate);
    // The cell rectangle that the building covers.
    void GetCellRect(UnitCell& low, UnitCell& high);
    void SendProductionState();
    UnitCell ClampToMap(UnitCell value) const;
    // The planned path becomes the unit's; the distance left grows by each step's length.
    void AdoptPlannedPath();
    // Sets off along the path unless already under way at that pace.
    void SetOff(bool run);

    svrServer& server;
    UnitCell moveTarget;
    MoveFailState moveFailState = MoveFailState::None;
    float fadeTimer = 0;
    uint8_t recruiter = 0;
    // Kept only for their places in the saved record.
    float reservedA = 0;
    float reservedB = 0;
    float worth = 0;
    uint32_t starvedRounds = 0;
    bool dying = false;
    UnitVariables variables;
    bool scriptedOwner = false;
    bool autonomous = true;
    UnitCell exitCell = kNoCell;
    bool arrived = true;
    UnitCell mapMax;
    float crewFireFactor = 1;
    float crewSpeedFactor = 1;
    uint8_t createFlagA = 3, createFlagB = 3;
    int32_t shootTarget = -1;
    int32_t unreachableTarget = -1;
    uint32_t unreachableCount = 0;
    uint32_t blockedCount = 0;
    uint8_t spiritChanger = 0;
    uint8_t convertedBy = 0;
    kaArray<ProductionEntry> production;
    int32_t nextProductionId = ProductionEntry::kFirstNewUnitSerial;
    UnitInfluences influences;
    UnitAbilities abilities;
    // The names of the abilities created, in template order.
    std::vector<std::string> abilityNames;

private:
    // Runs one call of a command; false when the call cleared the queue under it.
    template <typename Call>
    bool RunCommand(svrUnitBaseCommand& command, Call call, bool& result);

    std::deque<std::unique_ptr<svrUnitBaseCommand>> commands;
    bool commandRunning = false;
    // The commands whose Start, Update or OnEvent is under way, innermost last.
    std::vector<svrUnitBaseCommand*> executing;
    // Commands cleared while their own call was under way; deleted when it returns.
    std::vector<std::unique_ptr<svrUnitBaseCommand>> retired;
    // While the influences' updates run, a removed influence leaves an empty place in the list and waits
    // here, so that one removed during its own Update is deleted only after that call has returned.
    bool updatingInfluences = false;
    UnitInfluences removedInfluences;
    // Counts every removal of an item from each slot, so that a step can tell whether the item it works
    // on is still there after the scripts have run.
    std::array<uint32_t, kItemSlots> slotChanges{};
};
