// An order that a server unit carries out, whoever gave it: a player, an ability, a script or the unit
// itself. The unit owns its commands in a queue whose front one runs (kaServerUnit's queue):
//
//     Start()   once, at the front of the queue; false ends the command at once.
//     Update()  every tick while it runs; true ends it.
//     OnEvent() the unit's news, whether the command has started or not.
//
// A command keeps unit ids, not pointers to other units, and looks them up again whenever it acts; a
// target that is gone ends it quietly. Each kind saves its own record after the unit id, through one
// Serialize for both directions.
#pragma once

#include "Engine/Api/wkGeometry.h"
#include "Game/Common/Net/NetPoint.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class kaServerUnit;
class svrServer;
class wkIStream;
enum class MessageId : uint32_t;
enum class UnitAttribute : uint8_t;

// The kinds of command, as GetType answers them and the saved game stores them before each record.
enum class UnitCommandType : uint32_t {
    None = 0,
    WalkTo = 1,
    Patrol = 2,
    Stop = 3,
    Shoot = 4,
    Enter = 5,
    EnterTo = 6,
    Leave = 7,
    Recruit = 8,
    Heal = 9,
    Touch = 10,
    Detox = 11,
    DivineHeal = 12,
    Sabotage = 13,
    Pickpocket = 14,
    Possesion = 15,
    Affliction = 16,
    Coercion = 17,
    Heist = 18,
    Follow = 19,
    WalkAttack = 20,
    MountTurret = 21,
    Teleport = 22,
    Land = 23,
};

// What a unit tells its front command.
enum class UnitCommandEvent : uint32_t {
    QueueCleared = 0,
    MovementEnded = 1, // the end of the path, or a stop
    UnitRemoved = 2,   // argument: the id of the unit that left the game
    StepMade = 3,      // one cell further, and the walk goes on
};

class svrUnitBaseCommand {
public:
    static constexpr uint32_t kNoUnit = 0xFFFFFFFFu;

    // The order constructor: the command belongs to `unit`, which carries it out.
    explicit svrUnitBaseCommand(kaServerUnit& unit);
    // The empty command that a saved record is read into.
    svrUnitBaseCommand() = default;
    virtual ~svrUnitBaseCommand() = default;
    svrUnitBaseCommand(const svrUnitBaseCommand&) = delete;
    svrUnitBaseCommand& operator=(const svrUnitBaseCommand&) = delete;

    virtual UnitCommandType GetType() const { return UnitCommandType::None; }
    virtual bool Start() { return true; }
    virtual bool Update() { return true; }
    virtual void OnEvent(UnitCommandEvent /*event*/, uint32_t /*argument*/) {}
    // The unit id; on reading, a unit the game does not know throws wkStreamException.
    virtual void Serialize(wkIStream& stream);

    kaServerUnit* GetUnit() const { return unit; }

protected:
    svrServer& Server() const;
    // The server's game clock in milliseconds, and the game time of this tick in seconds.
    uint32_t Now() const;
    float TickSeconds() const;
    // Sends a message of the client's catalogue to the unit's owner only.
    void TellOwner(MessageId message, NetPoint cell = NetPoint::None()) const;
    // The common start of a walk: a unit busy in place stops, one under way drops its path once.
    void PrepareMove(bool& pathCleared) const;
    // The unit's footprint half-sizes plus one: how far from its cell it reaches another unit.
    static UnitCell ReachOf(kaServerUnit& unit);
    // After a MoveTo that answered true: the unit has no step to take and stands. So it is beside a goal
    // that others hold, and its walk ended inside the MoveTo, before the command could hear of it.
    bool StoodStillOnMove() const;
    // Whether the unit is still in the game's registry. A command deleted with its unit as the unit
    // leaves the game, as the server closes or a load fails, finds it gone and only frees itself.
    bool IsUnitInGame() const;
    // A unit of that id, or null; -1 gives null.
    kaServerUnit* FindUnit(uint32_t id) const;
    // PackAbilityEffectStart and PackAbilityEffectStop for the unit to every player; kNoUnit for no
    // target.
    void SendEffectStart(const std::string& effect, uint32_t targetId,
                         NetPoint cell = NetPoint::None()) const;
    void SendEffectStop(const std::string& effect, uint32_t targetId, NetPoint cell = NetPoint::None()) const;
    // The use and cool-down timers of the unit's ability of that name start; nothing without one.
    void StartAbilityTimers(const std::string& abilityName) const;
    // Whether a unit walking toward `target` should drop its path and plan anew: the target moves and the
    // time since `lastPlan` exceeds the chase interval, which grows with the distance.
    bool IsChaseDue(const kaServerUnit& target, uint32_t lastPlan) const;
    // Whether a path leads to one of the eight cells around `cell`.
    bool CanReachNeighbour(UnitCell cell) const;
    // The scripts hear of the death (with `scriptKillerId` as the killer) and the victim dies with the
    // next pass over the scheduled events; -1 for no killer.
    void Kill(const kaServerUnit& victim, int32_t scriptKillerId, int32_t killerId) const;
    // The first unit that `takes` accepts among those the map files in the 3 x 3 sectors around the
    // unit's own, rows first, within `columns` x `rows` sectors; null when none.
    kaServerUnit* FindInSectorsAround(uint32_t columns, uint32_t rows,
                                      const std::function<bool(const kaServerUnit&)>& takes) const;
    // PackUnitAttribute to every player when the whole number of the value changes.
    void SendAttributeChange(const kaServerUnit& target, UnitAttribute kind, float from, float to) const;

    kaServerUnit* unit = nullptr;
    uint32_t unitId = kNoUnit;
};

// The empty command of a saved type, ready for its Serialize; null for None and for a type that no
// command class answers.
std::unique_ptr<svrUnitBaseCommand> CreateCommandByType(uint32_t type);

// The command-with-type form that the unit record and the scheduled change of command share: u32 type,
// then the record. Reading gives null for type 0; an unknown type reports and throws
// wkStreamExceptionReport.
void SerializeCommandWithType(wkIStream& stream, std::unique_ptr<svrUnitBaseCommand>& command);
