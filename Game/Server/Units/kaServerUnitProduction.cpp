// A building's production: one queue of new units and upgrades, worked off front first, and the goal
// that a unit leaving the building heads for.
#include "Engine/Api/wkIEntity.h"
#include "Engine/Api/wkIMap.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Common/Catalogues/kaUnitTemplateManager.h"
#include "Game/Server/Commands/svrUnitLeaveCommand.h"
#include "Game/Server/Commands/svrUnitWalkToCommand.h"
#include "Game/Server/Core/svrMessageBuilders.h"
#include "Game/Server/Core/svrScheduledEventKinds.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Players/svrPlayer.h"
#include "Game/Server/Script/svrScriptManager.h"
#include "Game/Server/Units/kaServerUnit.h"

#include <algorithm>
#include <cmath>

namespace {

// The kinds of PackProductionQueue and PackUnitUpgrade.
enum ProductionNews : uint32_t { Queued = 0, Started = 1, Done = 2 };

// The influence that a repair puts on a building; work on the building ends it.
constexpr const char* kRepair = "repair";

// A new unit keeps this much more than its own half-size clear around it, in cells.
constexpr float kRoomFactor = 1.5f;

NetPoint ToNet(UnitCell cell) {
    return {cell.x, cell.y};
}

int32_t IdOf(const kaBaseUnit& unit) {
    return static_cast<int32_t>(unit.GetId());
}

// Half-sizes of 0 count as 1, so that the search steps forward and keeps a cell clear.
UnitCell RoomFor(UnitCell halfSize) {
    // Half-sizes 0 and 1 give 1, 2 gives 3 and 3 gives 4. The result is never below 1, which the
    // search in FindPlaceFor() needs to come to an end.
    const auto room = [](int16_t half) {
        return static_cast<int16_t>(std::trunc(kRoomFactor * std::max<int16_t>(half, 1)));
    };
    return {room(halfSize.x), room(halfSize.y)};
}

// Truncates towards zero, so a coordinate less than one cell below 0 still falls into cell 0.
int16_t CellOf(float world) {
    return static_cast<int16_t>(std::trunc(world / kWorldUnitsPerCell));
}

// Takes 32-bit values so that sums of cells and margins are clamped before they are narrowed. An
// upper bound below the lower one is raised to it, as std::clamp requires.
int16_t ClampAxis(int32_t value, int32_t low, int32_t high) {
    return static_cast<int16_t>(std::clamp(value, low, std::max(low, high)));
}

} // namespace

// Passing kFirstNewUnitSerial as the unit id asks for a new unit, whose entry gets the next serial
// of a falling counter; an upgrade's entry carries the id of the unit to upgrade. The same
// constant as the result means that the entry could not be added.
int32_t kaServerUnit::QueueProduction(uint32_t templateId, float seconds, float price, int32_t unitId,
                                      UnitCell cell) {
    ProductionEntry entry;
    entry.id = unitId;
    if (unitId == ProductionEntry::kFirstNewUnitSerial)
        entry.id = --nextProductionId;
    entry.templateId = templateId;
    entry.timeLeft = seconds;
    entry.price = price;
    entry.cell = cell;
    return production.PushBack(entry) < 0 ? ProductionEntry::kFirstNewUnitSerial : entry.id;
}

// With `last` set the entry id is ignored and the newest entry goes. The whole price comes back,
// however far the work had got.
bool kaServerUnit::CancelProduction(int32_t entryId, bool last) {
    if (production.IsEmpty())
        return false;
    uint32_t index = production.GetCount() - 1;
    if (!last) {
        const auto found = std::find_if(production.begin(), production.end(),
                                        [&](const ProductionEntry& entry) { return entry.id == entryId; });
        if (found == production.end())
            return false;
        index = static_cast<uint32_t>(found - production.begin());
    }
    // A copy, because the price and id are still needed after the entry has left the queue.
    const ProductionEntry entry = production[index];
    production.RemoveAt(index);
    if (svrPlayer* player = FindOwner())
        player->SetMoney(player->GetMoney() + entry.price);
    // These marks are cleared even when the cancelled entry was only waiting. If a new unit is at
    // the front, the next UpdateNewUnit() sets its mark again and repeats the Started news; the
    // time already worked is kept in the entry.
    SetTraining(false);
    SetUpgrading(false);
    // The id of an upgrade's entry names a unit, which must not stay marked as in training.
    if (kaServerUnit* upgraded = server.GetUnit(entry.id))
        upgraded->SetTraining(false);
    SetWorking(false);
    return true;
}

void kaServerUnit::SetWorking(bool value) {
    if (value)
        RemoveInfluence(kRepair);
    // Builders inside follow the building's state: all of them work or all go idle. An id whose
    // unit no longer exists is skipped.
    for (const uint32_t insideId : insideUnits) {
        kaServerUnit* inside = server.GetUnit(static_cast<int32_t>(insideId));
        if (inside && inside->GetTemplate()->baseCat == "Builder")
            inside->SetState(value ? static_cast<uint32_t>(StateWorking) : StateIdle);
    }
    kaBaseUnit::SetWorking(value);
}

// A building's cells come from its model's box; a vehicle has no model on the server, so its cell and
// footprint stand in.
void kaServerUnit::GetCellRect(UnitCell& low, UnitCell& high) {
    if (entity) {
        // The model's z axis is the map's y.
        const wkBox box = entity->GetBoundingBox(true);
        low = {CellOf(box.min.x), CellOf(box.min.z)};
        high = {CellOf(box.max.x), CellOf(box.max.z)};
        return;
    }
    const UnitCell half = GetFootprint();
    low = {static_cast<int16_t>(cell.x - half.x), static_cast<int16_t>(cell.y - half.y)};
    high = {static_cast<int16_t>(cell.x + half.x), static_cast<int16_t>(cell.y + half.y)};
}

// The first goal that is set wins: the rally cell, a rally unit that still exists, then the exit
// cell. With none of them the result is kNoCell.
UnitCell kaServerUnit::ExitTarget(UnitCell margin) {
    UnitCell goal = kNoCell;
    if (rallyCell.x != -1) {
        goal = rallyCell;
    } else if (const kaServerUnit* rally =
                   rallyUnit == kNoId ? nullptr : server.GetUnit(static_cast<int32_t>(rallyUnit))) {
        goal = rally->GetCell();
    } else if (exitCell.x != -1) {
        goal = exitCell;
    }
    if (goal == kNoCell)
        return goal;
    UnitCell low, high;
    GetCellRect(low, high);
    // Pulls the goal to the edge of the building's rectangle widened by the margin. With cells 8
    // to 12 on both axes and a margin of 3, a goal at (40, 10) becomes (15, 10). A goal already
    // within the widened rectangle stays as it is.
    return {ClampAxis(goal.x, low.x - margin.x, high.x + margin.x),
            ClampAxis(goal.y, low.y - margin.y, high.y + margin.y)};
}

// Only the front entry loses time; the others wait with theirs untouched.
void kaServerUnit::UpdateProduction(float dt) {
    if (production.IsEmpty())
        return;
    if (production[0].IsNewUnit())
        UpdateNewUnit(production[0], dt);
    else
        UpdateUpgrade(production[0], dt);
}

namespace {

// Removes the entry of that id, which the work on it may have moved from the front.
void RemoveEntry(kaArray<ProductionEntry>& production, int32_t id) {
    // If the entry has already left the queue, nothing is removed, and in particular not the entry
    // that took its place at the front.
    for (uint32_t i = 0; i < production.GetCount(); ++i)
        if (production[i].id == id)
            return production.RemoveAt(i);
}

} // namespace

// Called on each update while a new unit is at the front. The upgrading mark shows that the entry
// was announced as started, so that news goes out once and not on each call.
void kaServerUnit::UpdateNewUnit(ProductionEntry& front, float dt) {
    kaNetPacket packet;
    if (!IsUpgrading()) {
        SetUpgrading(true);
        server.SendToAll(BuildPackProductionQueue(packet, Started, IdOf(*this), front.templateId,
                                                  static_cast<uint32_t>(front.id), -1, front.timeLeft));
    }
    front.timeLeft -= dt;
    if (front.timeLeft > 0)
        return;
    // `front` refers into the queue, which the calls below may change, so the rest works on a
    // copy.
    const ProductionEntry entry = front;
    svrPlayer* player = FindOwner();
    // The unit is created on the building's own cell and moved out afterwards. A building without
    // an owner makes nothing, and the id is then -1.
    const int32_t madeId = player
                               ? player->CreateUnit(entry.templateId, cell.x, cell.y, -1, 0.0f, -1.0f, 0.0f,
                                                    0.0f, -1, -1, svrPlayer::kOwnSide, svrPlayer::kOwnSide)
                               : -1;
    kaServerUnit* made = server.GetUnit(madeId);
    if (made) {
        // The building's own cell as the answer means that no place was found. The unit then stays
        // on that cell, which the check for missing room relies on.
        const UnitCell place = FindPlaceFor(*made);
        if (!(place == cell)) {
            made->UpdateCrewBonus();
            made->SetCellPoint(place);
            // Stopping after the move sends PackUnitStop with the new cell, which shows the
            // clients where the unit stands. The walk to the rally point comes after it.
            made->StopMoving(1, false);
            SendToRally(*made);
        }
    }
    if (player && (!made || made->GetCell() == cell)) {
        // No room beside the building: the price goes back and the unit never comes.
        if (const kaUnitTemplate* trained = server.GetUnitTemplates()->FindById(entry.templateId))
            player->SetMoney(player->GetMoney() + trained->trainPrice);
        // The removal is scheduled rather than done here, so the unit's id can still go into the
        // Done news below.
        if (made)
            server.ScheduleEvent(std::make_unique<svrScheduledEvent_KillUnit>(madeId, -1, false));
        player->Tell(MessageId::NoRoomToTrain, ToNet(cell));
    }
    server.SendToAll(BuildPackProductionQueue(packet, Done, IdOf(*this), entry.templateId,
                                              static_cast<uint32_t>(entry.id), madeId, 0.0));
    if (player) {
        ++player->GetStatistics().producedNum;
        ++player->GetStatistics().numTrained;
    }
    RemoveEntry(production, entry.id);
    // With the mark cleared, the next new unit in the queue announces its own start.
    SetUpgrading(false);
}

// First the exit goal, then rings of growing size around the building, each scanned row by row. A ring
// repeats the cells of the one inside it, whose answers cannot have changed, so only its new cells are
// tried; the ring that covers the whole map is the last.
UnitCell kaServerUnit::FindPlaceFor(kaServerUnit& made) {
    // The exit goal is tested with the unit's bare footprint, the rings with this larger room.
    const UnitCell room = RoomFor(made.GetFootprint());
    const UnitCell goal = ExitTarget(room);
    if (goal.x != -1 && goal.y != -1 && CanStandAt(made, goal, made.GetFootprint()))
        return goal;
    const UnitCell own = GetFootprint();
    int32_t innerX = -1, innerY = -1; // the reach of the ring inside; -1 before the first
    for (int32_t k = 1;; ++k) {
        // With a building half-size of 2 and a room of 3, the first ring reaches 6 cells and the
        // second 9. Each ring grows by exactly one scan step, so the cells of two rings fall on
        // the same grid and the inner ones can be skipped.
        const int32_t reachX = own.x + 1 + k * room.x, reachY = own.y + 1 + k * room.y;
        for (int32_t y = cell.y - reachY; y <= cell.y + reachY; y += room.y) {
            for (int32_t x = cell.x - reachX; x <= cell.x + reachX; x += room.x) {
                // Both distances must lie within the inner ring; a cell beyond it on just one axis
                // is new.
                if (std::abs(x - cell.x) <= innerX && std::abs(y - cell.y) <= innerY)
                    continue;
                // Positions beyond the map are drawn back to its border, so border cells can be
                // tried more than once.
                const UnitCell at = {ClampAxis(x, 0, mapMax.x), ClampAxis(y, 0, mapMax.y)};
                if (CanStandAt(made, at, room))
                    return at;
            }
        }
        const bool coversMap = cell.x - reachX <= 0 && cell.y - reachY <= 0 && cell.x + reachX >= mapMax.x &&
                               cell.y + reachY >= mapMax.y;
        // Nothing is free anywhere on the scanned grid, and the building's own cell tells the
        // caller so.
        if (coversMap)
            return cell;
        innerX = reachX;
        innerY = reachY;
    }
}

// The cell itself is open, the area cell +/- halfSize has no blocked cell (tested only for areas
// wider than a cell either way), and no other unit stands in the way.
bool kaServerUnit::CanStandAt(kaServerUnit& made, UnitCell at, UnitCell halfSize) {
    // Without a map there is no place to stand, so a new unit finds no room.
    if (!map || map->IsCellBlocked(at.x, at.y))
        return false;
    if (halfSize.x > 1 || halfSize.y > 1) {
        // The area is cut to the map, so a unit may stand at the border with part of its area
        // outside.
        const int32_t fromX = std::max(at.x - halfSize.x, 0),
                      toX = std::min(at.x + halfSize.x, int(mapMax.x));
        const int32_t fromY = std::max(at.y - halfSize.y, 0),
                      toY = std::min(at.y + halfSize.y, int(mapMax.y));
        for (int32_t y = fromY; y <= toY; ++y)
            for (int32_t x = fromX; x <= toX; ++x)
                if (map->IsCellBlocked(x, y))
                    return false;
    }
    return map->FindUnitAt(made, at) == nullptr;
}

// A rally unit that exists replaces the rally cell. Its cell is read once, so the new unit walks
// to where it stood at that moment. The exit cell does not count here: with no rally point the
// unit stays where it was placed.
void kaServerUnit::SendToRally(kaServerUnit& made) {
    UnitCell goal = rallyCell;
    if (const kaServerUnit* rally =
            rallyUnit == kNoId ? nullptr : server.GetUnit(static_cast<int32_t>(rallyUnit)))
        goal = rally->GetCell();
    if (goal == kNoCell)
        return;
    made.QueueCommand(std::make_unique<svrUnitWalkToCommand>(made, goal, true));
}

// Works on a unit inside or on the building itself, which then upgrades in place. The unit's
// training mark shows that the start was announced.
void kaServerUnit::UpdateUpgrade(ProductionEntry& front, float dt) {
    kaServerUnit* upgraded = server.GetUnit(front.id);
    // An upgrade whose unit no longer exists or has left the building is dropped, and the next
    // update turns to the entry behind it.
    if (!upgraded || (upgraded != this && !IsUnitInside(upgraded->GetId()))) {
        production.RemoveAt(0);
        return;
    }
    kaNetPacket packet;
    if (!upgraded->IsTraining()) {
        // Only the building's own upgrade sets its builders to work and ends a repair.
        if (upgraded == this)
            SetWorking(true);
        upgraded->SetTraining(true);
        server.SendToAll(BuildPackUnitUpgrade(packet, Started, IdOf(*upgraded), upgraded->GetOwner(),
                                              front.templateId, ToNet(front.cell), front.timeLeft, -1.0f,
                                              0.0f, kNoId));
    }
    front.timeLeft -= dt;
    if (front.timeLeft > 0)
        return;
    // Copied because the upgrade runs scripts and commands that may change the queue `front`
    // refers to.
    const ProductionEntry entry = front;
    // With an unknown template the unit stays as it is, but the entry still ends and the marks are
    // cleared.
    if (const kaUnitTemplate* next = server.GetUnitTemplates()->FindById(entry.templateId))
        ApplyUpgrade(*upgraded, *next, entry);
    if (upgraded->IsStatic())
        SetWorking(false);
    upgraded->SetTraining(false);
    RemoveEntry(production, entry.id);
}

// Gives the unit its new template but carries over health, spirit, experience and aggressiveness.
// These are read first, because InitFromTemplate() sets the unit up afresh, and are put back after
// it.
void kaServerUnit::ApplyUpgrade(kaServerUnit& upgraded, const kaUnitTemplate& next,
                                const ProductionEntry& entry) {
    const kaUnitTemplate& previous = *upgraded.GetTemplate();
    // A building gains the difference: 300 of 500 becomes 600 when the new maximum is 800. Any
    // other unit keeps its share, rounded up: 30 of 40 becomes 38 of 50.
    const float health = upgraded.IsStatic()
                             ? upgraded.GetHealth() + (next.hitPoints - previous.hitPoints)
                             : std::ceil(upgraded.GetHealth() / previous.hitPoints * next.hitPoints);
    const float spirit = upgraded.GetSpirit() + next.spiritBonus;
    const float experience = upgraded.GetExperience();
    const bool aggressive = upgraded.IsAggressive();
    upgraded.ClearCommands();
    upgraded.StopMoving(1, false);
    // Kept for FinishUpgradeOf(), which runs when the unit already has its new template.
    const std::string previousName = previous.name;
    upgraded.SetTemplate(&next);
    upgraded.InitFromTemplate();
    upgraded.SetHealth(health);
    upgraded.ChangeSpirit(spirit, 0);
    upgraded.SetExperience(experience);
    upgraded.SetWorth(upgraded.GetWorth() + next.trainPrice);
    kaNetPacket packet;
    // Sent after the values are restored, since it reads health and spirit from the unit.
    server.SendToAll(BuildPackUnitUpgrade(packet, Done, IdOf(upgraded), upgraded.GetOwner(), next.id,
                                          ToNet(entry.cell), upgraded.GetHealth(), upgraded.GetSpirit(),
                                          experience, upgraded.GetContainerId()));
    upgraded.ChangeAggressive(aggressive);
    g_scriptManager.OnUnitChanged(IdOf(upgraded));
    upgraded.SetTraining(false);
    FinishUpgradeOf(upgraded, previousName);
}

// A building upgraded in place is acquired anew; a unit upgraded inside goes back out, except from a
// building that trains its occupants where they stand.
void kaServerUnit::FinishUpgradeOf(kaServerUnit& upgraded, const std::string& previousTemplate) {
    // The owner of this building, which is not looked up through the upgraded unit.
    svrPlayer* player = FindOwner();
    if (upgraded.IsStatic()) {
        if (player) {
            player->OnBuildingAcquired(upgraded, previousTemplate);
            ++player->GetStatistics().buildingsRemodeled;
        }
        return;
    }
    upgraded.CreateAbilities();
    // Announces the items again and puts the influences of passive ones back on the unit.
    upgraded.SendItems(true);
    if (unitTemplate->baseCat == "UniversalTC") {
        if (player)
            ++player->GetStatistics().numUpgraded;
        return;
    }
    // The building gets the command to let the unit out, not the unit itself.
    QueueCommand(std::make_unique<svrUnitLeaveCommand>(*this, false, upgraded.GetId(), true));
    if (!player)
        return;
    ++player->GetStatistics().numTrained;
    if (upgraded.GetTemplate()->baseCat == "Soldier")
        ++player->GetStatistics().numBattleTrained;
}

// Announces the queue as it stands. The front entry comes twice, first as Queued among the others
// and then as Started with the time it has left, so that clients continue its progress instead of
// starting over.
void kaServerUnit::SendProductionState() {
    if (production.IsEmpty())
        return;
    kaNetPacket packet;
    const ProductionEntry& front = production[0];
    if (front.IsNewUnit()) {
        for (const ProductionEntry& entry : production)
            server.SendToAll(BuildPackProductionQueue(packet, Queued, IdOf(*this), entry.templateId,
                                                      static_cast<uint32_t>(entry.id), -1, 0.0));
        server.SendToAll(BuildPackProductionQueue(packet, Started, IdOf(*this), front.templateId,
                                                  static_cast<uint32_t>(front.id), -1, front.timeLeft));
        return;
    }
    for (const ProductionEntry& entry : production)
        server.SendToAll(BuildPackUnitUpgrade(packet, Queued, entry.id, owner, entry.templateId,
                                              ToNet(entry.cell), 0.0f, -1.0f, 0.0f, kNoId));
    // The Started news needs the unit for its owner, so it is left out when the unit no longer
    // exists.
    if (const kaServerUnit* upgraded = server.GetUnit(front.id))
        server.SendToAll(BuildPackUnitUpgrade(packet, Started, front.id, upgraded->GetOwner(),
                                              front.templateId, ToNet(front.cell), front.timeLeft, -1.0f,
                                              0.0f, kNoId));
}
