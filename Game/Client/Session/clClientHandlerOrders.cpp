// The order requests of the local player. Orders are requests: one packet goes out per selected unit
// and the server decides; nothing here changes a unit.
//
// Most orders run the same checks first (LeadingUnitCheck): an empty selection refuses the order, an
// unknown leading unit ends it quietly as done, and a leading unit of another player refuses it. The
// other selected units are not checked: the server refuses what is not the player's.
#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIMap.h"
#include "Engine/Api/wkIWorld.h"
#include "Game/Client/Net/clClientNet.h"
#include "Game/Client/Session/clClientHandler.h"
#include "Game/Client/Session/clClientHandlerOrdersSupport.h"
#include "Game/Client/Units/kaRenderableUnit.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"

#include <algorithm>
#include <cmath>

namespace {

// Units that stand closer than this to a cluster's centre, in cells, move with it in formation.
constexpr float kClusterRadius = 5.0f;
// Move orders are numbered 1..kLastOrderNumber and then start again at 1.
constexpr uint16_t kLastOrderNumber = 32767;

// A unit without a template counts as no scroll, so callers need no template test of their own.
bool IsScroll(const kaRenderableUnit& unit) {
    return unit.GetTemplate() && unit.GetTemplate()->isScroll;
}

// The upper limit is raised to at least 0 because std::clamp needs its low bound not to exceed its
// high one. With a largest cell of 127, 130 becomes 127 and -4 becomes 0; with a largest of -1 the
// result is 0.
int16_t Clamp(int32_t value, int32_t largest) {
    return static_cast<int16_t>(std::clamp(value, 0, std::max(largest, 0)));
}

} // namespace

// The session's own client comes first and the one of the connection manager is the fallback. Both
// can be null, so callers test the result before sending.
clClientNet* clClientHandler::RequestClient() const {
    return NetworkClient ? NetworkClient : clOrders::Net();
}

// Go also promises that the selection is not empty and that FindUnit knows its first entry.
// Callers rely on this when they dereference FindUnit(Selection[0]) without a test. Done and
// Refused become the true and false that the order methods return.
clClientHandler::OrderCheck clClientHandler::LeadingUnitCheck() const {
    if (Selection.IsEmpty())
        return OrderCheck::Refused;
    const kaRenderableUnit* leading = FindUnit(Selection[0]);
    if (!leading)
        return OrderCheck::Done;
    return leading->GetOwner() == LocalSlot ? OrderCheck::Go : OrderCheck::Refused;
}

// The first cluster in range takes the unit, not the nearest one, and each unit that joins shifts
// the centre. The grouping therefore depends on the order of the selection. A unit out of range of
// every centre starts a cluster of its own.
void clClientHandler::AddToMoveCluster(kaRenderableUnit* unit) {
    if (!unit)
        return;
    const float x = unit->GetCell().x, y = unit->GetCell().y;
    for (clMoveCluster& cluster : MoveClusters)
        if (std::sqrt((x - cluster.centreX) * (x - cluster.centreX) +
                      (y - cluster.centreY) * (y - cluster.centreY)) < kClusterRadius) {
            cluster.units.PushBack(unit);
            // A running half-way point, not a mean.
            cluster.centreX = (cluster.centreX + x) / 2;
            // With units at x 0, 2 and 4 the centre goes from 0 to 1 and then to 2.5, so later
            // units weigh more than earlier ones.
            cluster.centreY = (cluster.centreY + y) / 2;
            return;
        }
    clMoveCluster fresh;
    fresh.units.PushBack(unit);
    fresh.centreX = x;
    fresh.centreY = y;
    MoveClusters.PushBack(std::move(fresh));
}

// A leading turret is only turned towards the point; no move request goes out for it. For other
// units a repeated cell skips the sending, but the voice and the marker still answer the click. A
// missing network client does not change the result either.
bool clClientHandler::RequestMove(float x, float z, uint8_t viewFlag, uint8_t attackMove) {
    if (const OrderCheck check = LeadingUnitCheck(); check != OrderCheck::Go)
        return check == OrderCheck::Done;
    kaRenderableUnit* leading = FindUnit(Selection[0]);
    const NetPoint cell = clOrders::CellOf(x, z);
    // The same cell twice, as the double click after a right click gives, is not sent again.
    if (cell != LastOrderCell && !leading->IsTurret()) {
        LastOrderCell = cell;
        // The clusters belong to one order, so the list is set back to no entries at its present
        // capacity before SendMoveRequests fills it again.
        MoveClusters.Reallocate(MoveClusters.GetCapacity(), 0);
        if (leading->IsStatic()) {
            // A building sets its rally point instead of moving.
            if (!IsScroll(*leading))
                if (clClientNet* net = RequestClient())
                    net->SendUnitRallyRequest(leading->GetId(), kaBaseUnit::kNoId, cell);
            // The return comes before the order number, the voice and the marker, so a rally point
            // uses up no number.
            return true;
        }
        // The number is advanced after the sending, so all packets of one order carry the same
        // one. After 32767 comes 1, and the wrap never yields 0.
        SendMoveRequests(cell, clOrders::ReplaceFlag(Core), viewFlag, attackMove);
        OrderNumber = OrderNumber >= kLastOrderNumber ? 1 : OrderNumber + 1;
    }
    PlaySelectionVoice(clOrders::kOrderVoice);
    if (leading->IsTurret())
        leading->TurnTurretTowards({x, 0.0f, z}, false);
    else
        ShowMoveMarker(x, z);
    return true;
}

// Each unit keeps its offset from the centre of its cluster. Units at (10, 10) and (12, 10) form
// one cluster with centre (11, 10); an order to (50, 50) sends them to (49, 50) and (51, 50).
// Every cluster is aimed at the same cell, so groups that stand far apart come together there.
void clClientHandler::SendMoveRequests(NetPoint cell, uint8_t replace, uint8_t viewFlag, uint8_t attackMove) {
    for (const uint32_t id : Selection)
        AddToMoveCluster(FindUnit(id));
    wkMapSize size;
    if (Map && Map->GetMap())
        size = Map->GetMap()->GetSize();
    // The size is made signed before 1 is taken off, so a width of 0 gives -1, which Clamp can
    // handle, and not a huge unsigned number.
    const int32_t largestX = static_cast<int32_t>(size.width) - 1,
                  largestY = static_cast<int32_t>(size.height) - 1;
    clClientNet* net = RequestClient();
    for (const clMoveCluster& cluster : MoveClusters) {
        // The fraction of the centre is cut off to keep the targets on whole cells: a centre of
        // 11.5 counts as 11.
        const int32_t centreX = static_cast<int32_t>(cluster.centreX),
                      centreY = static_cast<int32_t>(cluster.centreY);
        for (kaRenderableUnit* unit : cluster.units) {
            // The limit is applied to each unit, so near the edge of the map a formation is
            // pressed together instead of leaving the map.
            const NetPoint target{Clamp(unit->GetCell().x + cell.x - centreX, largestX),
                                  Clamp(unit->GetCell().y + cell.y - centreY, largestY)};
            if (net)
                net->SendUnitMoveRequest(unit->GetId(), replace, viewFlag, target, attackMove, OrderNumber);
        }
    }
}

// LeadingUnitCheck is not used here because buildings and turrets end the order quietly before the
// owner is looked at: another player's building gives true, another player's mobile unit false.
// Patrols draw their numbers from the same counter as moves, and all selected units get the same
// cell, without a formation.
bool clClientHandler::RequestPatrol(float x, float z) {
    if (Selection.IsEmpty())
        return false;
    const kaRenderableUnit* leading = FindUnit(Selection[0]);
    if (!leading || leading->IsStatic() || leading->IsTurret())
        return true;
    if (leading->GetOwner() != LocalSlot)
        return false;
    const NetPoint cell = clOrders::CellOf(x, z);
    if (clClientNet* net = RequestClient())
        for (const uint32_t id : Selection)
            net->SendUnitPatrolRequest(id, cell, OrderNumber);
    OrderNumber = OrderNumber >= kLastOrderNumber ? 1 : OrderNumber + 1;
    PlaySelectionVoice(clOrders::kOrderVoice);
    ShowMoveMarker(x, z);
    return true;
}

bool clClientHandler::RequestStop() {
    if (const OrderCheck check = LeadingUnitCheck(); check != OrderCheck::Go)
        return check == OrderCheck::Done;
    if (clClientNet* net = RequestClient())
        for (const uint32_t id : Selection)
            net->SendUnitStopRequest(id);
    PlaySelectionVoice(clOrders::kOrderVoice);
    return true;
}

bool clClientHandler::RequestAttack(uint32_t targetId) {
    if (const OrderCheck check = LeadingUnitCheck(); check != OrderCheck::Go)
        return check == OrderCheck::Done;
    // An unknown target is not refused here: the side test is skipped and the request goes out
    // with the id as given. The leading unit needs no null test after LeadingUnitCheck.
    const kaRenderableUnit* target = FindUnit(targetId);
    // Ctrl lets the player fire on a unit of the own side.
    if (target && target->GetSide() == FindUnit(Selection[0])->GetSide() && !clOrders::IsCtrlHeld(Core))
        return false;
    const uint8_t replace = clOrders::ReplaceFlag(Core);
    if (clClientNet* net = RequestClient())
        for (const uint32_t id : Selection)
            net->SendUnitAttackRequest(id, targetId, replace);
    PlaySelectionVoice(clOrders::kOrderVoice);
    return true;
}

// Tells the caller whether the order ends here. A static leading unit gives true in any case, but
// a scroll sends no rally request. The request names a target unit, so its cell is
// NetPoint::None().
bool clClientHandler::RallyInsteadOfOrder(const kaRenderableUnit& leading, uint32_t targetId) {
    if (!leading.IsStatic())
        return false;
    if (!IsScroll(leading))
        if (clClientNet* net = RequestClient())
            net->SendUnitRallyRequest(leading.GetId(), targetId, NetPoint::None());
    return true;
}

bool clClientHandler::RequestEnter(uint32_t targetId, uint8_t flag) {
    if (const OrderCheck check = LeadingUnitCheck(); check != OrderCheck::Go)
        return check == OrderCheck::Done;
    // With a building in the lead only its rally target is set: the other selected units get no
    // enter request and no voice is played.
    if (RallyInsteadOfOrder(*FindUnit(Selection[0]), targetId))
        return true;
    const uint8_t replace = clOrders::ReplaceFlag(Core);
    if (clClientNet* net = RequestClient())
        for (const uint32_t id : Selection)
            net->SendUnitEnterRequest(id, LocalSlot, targetId, replace, flag);
    PlaySelectionVoice(clOrders::kOrderVoice);
    return true;
}

bool clClientHandler::RequestFollow(uint32_t targetId) {
    if (const OrderCheck check = LeadingUnitCheck(); check != OrderCheck::Go)
        return check == OrderCheck::Done;
    // The same detour as in RequestEnter: a leading building rallies to the target instead of
    // following it.
    if (RallyInsteadOfOrder(*FindUnit(Selection[0]), targetId))
        return true;
    const uint8_t replace = clOrders::ReplaceFlag(Core);
    if (clClientNet* net = RequestClient())
        for (const uint32_t id : Selection)
            net->SendUnitFollowRequest(id, targetId, replace);
    PlaySelectionVoice(clOrders::kOrderVoice);
    return true;
}

// Works on the given unit and not on the selection. An unknown unit, or one that is neither static
// nor a vehicle, ends quietly as done before the owner is tested. A negative choice is sent as its
// unsigned wrap, so -1 goes out as 4294967295.
bool clClientHandler::RequestLeave(uint32_t unitId, int32_t which) {
    const kaRenderableUnit* unit = FindUnit(unitId);
    if (!unit || !(unit->IsStatic() || unit->IsVehicle()))
        return true;
    if (unit->GetOwner() != LocalSlot)
        return false;
    if (clClientNet* net = RequestClient())
        net->SendUnitLeaveRequest(unitId, LocalSlot, static_cast<uint32_t>(which));
    PlayUnitVoice(unitId, clOrders::kOrderVoice);
    return true;
}
