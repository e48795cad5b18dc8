/*
 * Gives the concrete commands their shared tools: the link to their unit, lookups by id, messages
 * to the clients, walk preparation, chase timing, killing and a search of nearby sectors. Nearly
 * all of them reach the server through the unit pointer, so that pointer must be set first, by the
 * order constructor or by reading a record. Other units are passed as ids and looked up at the
 * moment of use, and a lookup can give null. Changes go out as packets to every player, while a
 * kill goes through the server's scheduled events.
 */
#include "Game/Server/Commands/svrUnitBaseCommand.h"

#include "Engine/Api/wkIMap.h"
#include "Engine/Api/wkIStream.h"
#include "Game/Common/Net/kaNetPacket.h"
#include "Game/Common/Units/kaStreamSerialize.h"
#include "Game/Server/Abilities/svrUnitBaseAbility.h"
#include "Game/Server/Core/svrMessageBuilders.h"
#include "Game/Server/Core/svrScheduledEventKinds.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Players/svrPlayer.h"
#include "Game/Server/Script/svrScriptManager.h"
#include "Game/Server/Units/kaServerUnit.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The states of work in place that a walk interrupts with a stop.
constexpr uint32_t kStopFirstStates[] = {StateAttacking, StateRecruiting, StateHealing, StatePrayingIdle,
                                         StateMounting};

// The cells around a target that the neighbour probe tries, in order.
constexpr UnitCell kNeighbours[] = {{0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}};

// The chase interval in ms per cell of distance, and its bounds.
constexpr float kChaseMsPerCell = 200;
constexpr float kChaseLeastMs = 100;
constexpr float kChaseMostMs = 4000;

bool StopsFirst(uint32_t state) {
    for (const uint32_t stopping : kStopFirstStates)
        if (state == stopping)
            return true;
    return false;
}

} // namespace

svrUnitBaseCommand::svrUnitBaseCommand(kaServerUnit& unit) : unit(&unit), unitId(unit.GetId()) {}

void svrUnitBaseCommand::Serialize(wkIStream& stream) {
    kaStream::Serialize(stream, unitId);
    if (!stream.IsReading())
        return;
    // Only the id is stored, so reading has to find the pointer again. The empty command has no
    // unit yet, so Server() cannot be used here and the current server is asked instead. The unit
    // must already be registered when its command is read.
    svrServer* server = CurrentServer();
    unit = server ? server->GetUnit(static_cast<int32_t>(unitId)) : nullptr;
    if (!unit)
        throw wkStreamException();
}

svrServer& svrUnitBaseCommand::Server() const {
    return unit->GetServer();
}

uint32_t svrUnitBaseCommand::Now() const {
    return Server().GetGameTimeMs();
}

float svrUnitBaseCommand::TickSeconds() const {
    return static_cast<float>(Server().GetGameTimer().GetDelta());
}

void svrUnitBaseCommand::TellOwner(MessageId message, NetPoint cell) const {
    if (svrPlayer* owner = Server().FindPlayer(unit->GetOwner()))
        owner->Tell(message, cell);
}

// A footprint of (0, 0) gives a reach of (1, 1), the adjoining cells; (1, 2) gives (2, 3).
UnitCell svrUnitBaseCommand::ReachOf(kaServerUnit& unit) {
    const UnitCell footprint = unit.GetFootprint();
    return {static_cast<int16_t>(footprint.x + 1), static_cast<int16_t>(footprint.y + 1)};
}

// The caller keeps pathCleared between calls. Once it is set, a later call leaves the new path
// alone; otherwise a command that prepares its walk repeatedly would throw away the path it had
// just planned. The stop branch does not touch the flag.
void svrUnitBaseCommand::PrepareMove(bool& pathCleared) const {
    const uint32_t state = unit->GetState();
    if (StopsFirst(state)) {
        unit->StopMoving(1, true);
    } else if (state != StateIdle && !pathCleared) {
        unit->ClearPath();
        pathCleared = true;
    }
}

bool svrUnitBaseCommand::StoodStillOnMove() const {
    // Being idle is not enough, as a unit may be idle with steps still ahead. An index at or past
    // the count means no step is left, which also holds for an empty path at index 0.
    return unit->GetState() == StateIdle && unit->GetPathIndex() >= unit->GetPath().GetCount();
}

kaServerUnit* svrUnitBaseCommand::FindUnit(uint32_t id) const {
    return Server().GetUnit(static_cast<int32_t>(id));
}

void svrUnitBaseCommand::SendEffectStart(const std::string& effect, uint32_t targetId, NetPoint cell) const {
    kaNetPacket packet;
    Server().SendToAll(BuildPackAbilityEffectStart(packet, static_cast<int32_t>(unitId), effect,
                                                   static_cast<int32_t>(targetId), cell));
}

void svrUnitBaseCommand::SendEffectStop(const std::string& effect, uint32_t targetId, NetPoint cell) const {
    kaNetPacket packet;
    Server().SendToAll(BuildPackAbilityEffectStop(packet, static_cast<int32_t>(unitId), effect,
                                                  static_cast<int32_t>(targetId), cell));
}

bool svrUnitBaseCommand::IsChaseDue(const kaServerUnit& target, uint32_t lastPlan) const {
    const uint32_t state = target.GetState();
    // A target that is neither walking nor running never makes a new plan due, however old the
    // last one is.
    if (state != StateWalking && state != StateRunning)
        return false;
    const UnitCell from = unit->GetCell();
    const UnitCell to = target.GetCell();
    const auto dx = static_cast<float>(to.x - from.x);
    const auto dy = static_cast<float>(to.y - from.y);
    // A target 3 cells across and 4 down is 5 cells away, which gives 1000 ms. Below half a cell
    // the lower bound of 100 ms holds, and from 20 cells on the upper bound of 4000 ms, so a close
    // target is followed tightly and a distant one costs few path searches.
    const float interval =
        std::clamp(kChaseMsPerCell * std::sqrt(dx * dx + dy * dy), kChaseLeastMs, kChaseMostMs);
    return static_cast<float>(Now()) > static_cast<float>(lastPlan) + interval;
}

bool svrUnitBaseCommand::CanReachNeighbour(UnitCell cell) const {
    // The first neighbour with a path settles the answer; all eight searches run only when the
    // cell cannot be reached.
    for (const UnitCell offset : kNeighbours) {
        const UnitCell next = {static_cast<int16_t>(cell.x + offset.x),
                               static_cast<int16_t>(cell.y + offset.y)};
        if (unit->FindPath(next, true, 1, 0))
            return true;
    }
    return false;
}

void svrUnitBaseCommand::SendAttributeChange(const kaServerUnit& target, UnitAttribute kind, float from,
                                             float to) const {
    // A change from 10.2 to 10.9 sends nothing, while 10.9 to 11.1 sends 11.1. This keeps small
    // gains on each tick from flooding the network; the packet carries the exact value, not the
    // floored one.
    if (std::floor(from) == std::floor(to))
        return;
    kaNetPacket packet;
    Server().SendToAll(BuildPackUnitAttribute(packet, static_cast<int32_t>(target.GetId()), kind, to));
}

void svrUnitBaseCommand::Kill(const kaServerUnit& victim, int32_t scriptKillerId, int32_t killerId) const {
    const auto victimId = static_cast<int32_t>(victim.GetId());
    // The scripts are told while the victim still exists, and also learn whether it was dying
    // already. The death itself is only scheduled, so the victim is still there when this returns.
    g_scriptManager.OnUnitKilled(victimId, scriptKillerId, victim.IsDying());
    Server().ScheduleEvent(std::make_unique<svrScheduledEvent_KillUnit>(victimId, killerId, false));
}

void svrUnitBaseCommand::StartAbilityTimers(const std::string& abilityName) const {
    if (svrUnitBaseAbility* ability = unit->GetAbility(abilityName))
        ability->StartTimers();
}

bool svrUnitBaseCommand::IsUnitInGame() const {
    // The pointers are compared, not just the id, so another unit registered under the same id
    // does not count. The lookup goes through the unit itself, so a non-null pointer must still
    // point to a living object.
    return unit && FindUnit(unitId) == unit;
}

kaServerUnit*
svrUnitBaseCommand::FindInSectorsAround(uint32_t columns, uint32_t rows,
                                        const std::function<bool(const kaServerUnit&)>& takes) const {
    wkIMap* map = Server().GetMap();
    if (!map)
        return nullptr;
    const UnitCell at = unit->GetCell();
    const int32_t sectorX = at.x / kSectorCells;
    const int32_t sectorY = at.y / kSectorCells;
    std::vector<wkIMapUnit*> listed;
    for (int32_t y = sectorY - 1; y <= sectorY + 1; ++y) {
        for (int32_t x = sectorX - 1; x <= sectorX + 1; ++x) {
            // Sectors beyond the edge are skipped: a unit in sector (0, 0) searches at most four
            // sectors instead of nine.
            if (x < 0 || y < 0 || x >= static_cast<int32_t>(columns) || y >= static_cast<int32_t>(rows))
                continue;
            map->GetSectorUnits(listed, x, y);
            // The map's entry only supplies an id; a unit that the server no longer knows is
            // passed over before the test is called. The first match wins, which need not be the
            // nearest.
            for (wkIMapUnit* entry : listed)
                if (kaServerUnit* other = FindUnit(entry->GetId()); other && takes(*other))
                    return other;
        }
    }
    return nullptr;
}
