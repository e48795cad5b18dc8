// The unit registry: every unit of the game, by id, with the notifications that go with its changes.
#include "Engine/Api/wkIMap.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Server/Commands/svrUnitLeaveCommand.h"
#include "Game/Server/Core/svrMessageBuilders.h"
#include "Game/Server/Core/svrScheduledEventChanges.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Players/svrPlayer.h"
#include "Game/Server/Units/kaServerUnit.h"

#include <cstdlib>
#include <vector>

namespace {

// Civilians closer than this on both axes to an attacker flee, in cells.
constexpr int32_t kFleeDistance = 20;

// Units farther apart than this on either axis never see each other for a shot.
constexpr int32_t kMaxLineOfFire = 128;

// The unit states in which FindNearestUnitByTemplate takes a unit: at rest or walking about.
constexpr uint32_t kSearchableStates[] = {0, 2, 3, 9, 13, 16};

bool IsSearchable(uint32_t state) {
    for (const uint32_t searchable : kSearchableStates)
        if (state == searchable)
            return true;
    return false;
}

int32_t NoneAsMinusOne(uint32_t id) {
    return static_cast<int32_t>(id);
}

} // namespace

void svrServer::AddUnit(kaServerUnit* unit) {
    if (unit)
        units[NoneAsMinusOne(unit->GetId())] = unit;
}

kaServerUnit* svrServer::GetUnit(int32_t id) const {
    if (id == -1)
        return nullptr;
    const auto found = units.find(id);
    return found == units.end() ? nullptr : found->second;
}

void svrServer::RemoveUnit(int32_t id, bool quiet) {
    kaServerUnit* unit = GetUnit(id);
    if (!unit)
        return;
    if (!quiet) {
        for (const auto& [otherId, other] : units)
            if (otherId != id)
                other->OnUnitRemoved(id, false);
        // Its place inside a container goes too, or it would block those behind it.
        RemoveFromContainer(*unit);
    }
    units.erase(id);
    if (svrPlayer* owner = FindPlayer(unit->GetOwner()))
        owner->OnUnitRemoved(id);
    unit->OnRemove(false);
    delete unit;
}

void svrServer::RemoveFromContainer(kaServerUnit& unit) {
    kaServerUnit* container = GetUnit(NoneAsMinusOne(unit.GetContainerId()));
    if (container)
        container->RemoveInsideUnit(unit.GetId());
}

void svrServer::DeleteUnits() {
    while (!units.empty()) {
        const auto first = units.begin();
        kaServerUnit* unit = first->second;
        units.erase(first);
        delete unit;
    }
}

bool svrServer::NotifyUnitRemoved(bool removed, int32_t id, bool flag) {
    uint8_t owner = kNoOwner;
    if (kaServerUnit* unit = GetUnit(id)) {
        owner = unit->GetOwner();
        if (!removed && !flag)
            OnUnitDying(*unit);
    }
    kaNetPacket packet;
    return SendToAll(BuildPackUnitRemove(packet, removed, id, flag, owner));
}

// A container that dies in place drops what it was doing and lets everyone out; a soldier may leave a
// widow and an orphan behind, and one that dies inside a container is let out of it.
void svrServer::OnUnitDying(kaServerUnit& unit) {
    if (unit.GetInsideCount() > 0) {
        unit.ClearCommands();
        unit.QueueCommand(
            std::make_unique<svrUnitLeaveCommand>(unit, true, svrUnitBaseCommand::kNoUnit, false));
        return;
    }
    if (svrPlayer* player = FindPlayer(unit.GetOwner()))
        player->SpawnSpecialUnit(unit.GetTemplate()->baseCat, unit.GetCell());
    if (kaServerUnit* container = GetUnit(NoneAsMinusOne(unit.GetContainerId())))
        container->QueueCommand(
            std::make_unique<svrUnitLeaveCommand>(*container, false, unit.GetId(), false));
}

bool svrServer::NotifyUnitAttack(int32_t attackerId, int32_t targetId, NetPoint cell) {
    kaServerUnit* attacker = GetUnit(attackerId);
    if (!attacker)
        return false;
    ScareCivilians(*attacker);
    kaNetPacket packet;
    return SendToAll(BuildPackUnitAttack(packet, attackerId, targetId, cell));
}

// Civilians on foot close to a fight run from it.
void svrServer::ScareCivilians(kaServerUnit& attacker) {
    const UnitCell at = attacker.GetCell();
    std::vector<kaServerUnit*> near;
    for (const auto& [id, unit] : units) {
        const UnitCell cell = unit->GetCell();
        if (unit->GetUnitClass() == ServerUnitClass::Civilian && !unit->IsVehicle() &&
            std::abs(cell.x - at.x) < kFleeDistance && std::abs(cell.y - at.y) < kFleeDistance)
            near.push_back(unit);
    }
    // Fleeing may replan paths and tell clients, never change the registry; the list keeps the walk safe
    // all the same.
    for (kaServerUnit* unit : near)
        unit->FleeFrom(&attacker);
}

void svrServer::NotifyUnitsOfUnit(int32_t id) {
    if (!GetUnit(id))
        return;
    for (const auto& [otherId, other] : units)
        if (otherId != id)
            other->OnUnitReplaced(id);
}

void svrServer::SendUnitChanged(int32_t id, uint8_t newOwner) {
    kaNetPacket packet;
    SendToAll(BuildPackUnitChanged(packet, id, newOwner));
}

void svrServer::ScheduleChangeUnit(int32_t id, uint8_t newOwner) {
    ScheduleEvent(std::make_unique<svrScheduledEvent_ChangeUnit>(id, newOwner, true, std::string(),
                                                                 svrScheduledEvent_ChangeUnit::kKeep));
}

kaServerUnit* svrServer::FindNearestUnitByTemplate(const std::string& name, UnitCell cell, int32_t limit,
                                                   uint8_t owner, bool byClass) const {
    kaServerUnit* nearest = nullptr;
    int64_t best = limit;
    for (const auto& [id, unit] : units) {
        if (unit->GetOwner() != owner || unit->GetContainerId() != kaBaseUnit::kNoId ||
            !IsSearchable(unit->GetState()))
            continue;
        const kaUnitTemplate* unitTemplate = unit->GetTemplate();
        if ((byClass ? unitTemplate->baseCat : unitTemplate->name) != name)
            continue;
        const int64_t dx = unit->GetCell().x - cell.x;
        const int64_t dy = unit->GetCell().y - cell.y;
        const int64_t distance = dx * dx + dy * dy;
        if (distance < best) {
            best = distance;
            nearest = unit;
        }
    }
    return nearest;
}

bool svrServer::IsPathClear(const kaServerUnit& unit, const kaServerUnit& target, float range) const {
    const UnitCell from = unit.GetCell();
    const UnitCell to = target.GetCell();
    const int32_t dx = to.x - from.x;
    const int32_t dy = to.y - from.y;
    if (std::abs(dx) > kMaxLineOfFire || std::abs(dy) > kMaxLineOfFire)
        return false;
    const UnitCell footprint = const_cast<kaServerUnit&>(target).GetFootprint();
    const float reach = range + static_cast<float>(footprint.x);
    if (range != 0.0f && static_cast<float>(dx * dx + dy * dy) > reach * reach)
        return false;
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const int32_t major = xMajor ? std::abs(dx) : std::abs(dy);
    const int32_t minor = xMajor ? std::abs(dy) : std::abs(dx);
    const int32_t stepX = to.x >= from.x ? 1 : -1;
    const int32_t stepY = to.y >= from.y ? 1 : -1;
    int32_t x = from.x + (xMajor ? stepX : 0);
    int32_t y = from.y + (xMajor ? 0 : stepY);
    int32_t error = 2 * minor - major;
    for (int32_t step = 1; step <= major; ++step) {
        if (error > 0) {
            error += 2 * (minor - major);
            (xMajor ? y : x) += xMajor ? stepY : stepX;
        } else {
            error += 2 * minor;
        }
        if (std::abs(x - to.x) <= footprint.x && std::abs(y - to.y) <= footprint.y)
            return true;
        if (map->IsCellBlocked(x, y))
            return false;
        (xMajor ? x : y) += xMajor ? stepX : stepY;
    }
    return true;
}
