/*
 * Turns a primary button release over the map into a request to the session. OnRelease drops other
 * mouse codes and clicks without a session, PickAt casts a ray through the clicked pixel into a
 * MapPick, and the order's lambda chooses the request from the entity, unit and ground point
 * found. OnMapClickAbility runs these steps itself, because it checks the shown unit and its
 * pending slot before it picks. The answer says whether the click used the order up; true can also
 * mean that nothing was sent.
 */
#include "Game/Client/UI/Core/MapClickTargets.h"

#include "Engine/Api/wkICamera.h"
#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIEntity.h"
#include "Engine/Api/wkIGraphicsDevice.h"
#include "Engine/Api/wkIMouse.h"
#include "Engine/Api/wkIPicker.h"
#include "Engine/Api/wkIWorld.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/Session/clClientHandler.h"
#include "Game/Client/UI/Core/GameUI.h"
#include "Game/Client/UI/Core/ReactionContext.h"
#include "Game/Client/Units/kaRenderableUnit.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Common/Util/kaFloatToInt.h"

namespace WK_UI {

namespace {

using namespace Reactions;

// Refusals shown to the player.
constexpr uint32_t kMessageFollowWhom = 34;
constexpr uint32_t kMessageScrollInFog = 44;
constexpr uint32_t kMessageScrollOnBuilding = 45;
// World units of a map cell.
constexpr float kCellSize = 10.0f;

// What lies under the cursor: the first scene entity on the ray, the unit it is, and the ground point.
struct MapPick {
    wkIEntity* entity = nullptr;
    // Stays null when the entity is no unit model, and also when the session does not know the
    // entity's id.
    kaRenderableUnit* unit = nullptr;
    bool onGround = false;
    wkPoint3 ground;

    // Reads entity without a test, so callers check it for null first, as OnOtherEntity and PickAt
    // do.
    bool IsUnitModel() const {
        const wkEntityKind kind = entity->GetKind();
        return kind == kEntityKindUnit || kind == kEntityKindVehicle || kind == kEntityKindBuilding;
    }
    // An entity that is not a unit model: the click lands on nothing the orders know.
    bool OnOtherEntity() const { return entity && !IsUnitModel(); }
    bool IsHidden() const { return entity && entity->GetProperty(kEntityHidden) != 0; }
    // Divides world units by the cell size: a ground point at x 120, z 50 is cell {12, 5}. The
    // world's z becomes the cell's second coordinate.
    NetPoint GroundCell() const {
        return {kaFloatToInt<int16_t>(ground.x / kCellSize), kaFloatToInt<int16_t>(ground.z / kCellSize)};
    }
};

// Takes client pixels. If an engine object or the session is missing, the pick comes back with no
// entity, no unit and onGround false, which the callers handle like a click on nothing.
MapPick PickAt(int32_t x, int32_t y) {
    MapPick pick;
    wkIGraphicsDevice* device = g_core->GetGraphicsDevice();
    wkICamera* camera = device ? device->GetCamera() : nullptr;
    wkIPicker* picker = g_core->GetPicker();
    wkIWorld* world = g_core->GetWorld();
    clClientHandler* session = Session();
    if (!camera || !picker || !world || !session)
        return pick;
    float px = 0;
    float py = 0;
    picker->ScreenToWorld(x, y, px, py);
    wkPoint3 origin;
    wkPoint3 direction;
    camera->ScreenToRay(px, py, origin, direction);
    pick.entity = world->PickEntity(origin, direction, true);
    if (pick.entity && pick.IsUnitModel())
        pick.unit = session->FindUnit(pick.entity->GetId());
    // Asked whether or not an entity was hit, so a click on a unit carries a ground point too. The
    // move and patrol orders rely on that.
    pick.onGround = world->RayToGround(origin, direction, pick.ground);
    return pick;
}

bool IsPrimaryRelease(int32_t code) {
    return code == MouseLeftUp;
}

// Hands what lies under a primary release in a game to `act`, with the game's session; false for any
// other mouse code, or outside a game.
template <typename Act>
bool OnRelease(int32_t code, int32_t x, int32_t y, Act act) {
    // The session test has to come before the call below, which dereferences Session().
    if (!IsPrimaryRelease(code) || !Session())
        return false;
    return act(PickAt(x, y), *Session());
}

// A unit without a template counts as one that takes nobody in.
bool TakesUnits(const kaRenderableUnit& unit) {
    const kaUnitTemplate* type = unit.GetTemplate();
    return type && type->containerNum > 0;
}

// The move request's flags: given from the command bar, not the game view's own order.
constexpr uint8_t kFromCommandBar = 0;
constexpr uint8_t kFromGameView = 1;

// Answers true even when the ray missed the ground: the order is then used up without a request.
bool MoveToGround(const MapPick& pick, clClientHandler& session, uint8_t viewFlag, uint8_t attackMove) {
    if (pick.onGround)
        session.RequestMove(pick.ground.x, pick.ground.z, viewFlag, attackMove);
    return true;
}

NetPoint CellOf(const kaRenderableUnit& unit) {
    const UnitCell cell = unit.GetCell();
    return {cell.x, cell.y};
}

} // namespace

// On an entity that is no unit model the answer is false, so the order stays armed for another
// click. Only an own unit that takes others is entered; a click on another player's building, or
// on a unit without room by its template, becomes a walk to the ground point behind the cursor.
bool OnMapClickMove(int32_t code, int32_t x, int32_t y) {
    return OnRelease(code, x, y, [](const MapPick& pick, clClientHandler& session) {
        if (pick.OnOtherEntity())
            return false;
        if (pick.unit && TakesUnits(*pick.unit) && pick.unit->GetOwner() == session.GetLocalSlot()) {
            session.RequestEnter(pick.unit->GetId(), 0);
            return true;
        }
        return MoveToGround(pick, session, kFromCommandBar, 0);
    });
}

bool OnMapClickAttack(int32_t code, int32_t x, int32_t y) {
    return OnRelease(code, x, y, [](const MapPick& pick, clClientHandler& session) {
        if (pick.OnOtherEntity())
            return true;
        if (pick.unit) {
            // A hidden unit gets no request, yet the order still ends, and the click does not turn
            // into an attack-move.
            if (!pick.IsHidden())
                session.RequestAttack(pick.unit->GetId());
            return true;
        }
        // An attack-move goes out as the game view's own order does.
        return MoveToGround(pick, session, kFromGameView, 1);
    });
}

// Looks at the ground point alone: a click on a unit or another entity patrols to where the ray
// meets the ground.
bool OnMapClickPatrol(int32_t code, int32_t x, int32_t y) {
    return OnRelease(code, x, y, [](const MapPick& pick, clClientHandler& session) {
        if (pick.onGround)
            session.RequestPatrol(pick.ground.x, pick.ground.z);
        return true;
    });
}

// Needs a unit. A click on bare ground, or on a unit model the session does not know, shows the
// refusal and still ends the order.
bool OnMapClickFollow(int32_t code, int32_t x, int32_t y) {
    return OnRelease(code, x, y, [](const MapPick& pick, clClientHandler& session) {
        if (pick.OnOtherEntity())
            return true;
        if (pick.unit)
            session.RequestFollow(pick.unit->GetId());
        else
            session.ShowMessage(kMessageFollowWhom, false, NetPoint::None());
        return true;
    });
}

// Answers false, which leaves the order armed, while there is no shown unit, no valid pending slot
// or no target type for the ability. With one unit selected the request names the caster's id;
// with five selected it carries -1 instead.
bool OnMapClickAbility(int32_t code, int32_t x, int32_t y) {
    if (!IsPrimaryRelease(code) || !Session())
        return false;
    GameUI* ui = Interface();
    kaRenderableUnit* caster = ShownUnit();
    // The negative test comes first because the cast would turn -1 into 4294967295. The slot must
    // also lie inside the shown unit's own ability list, which may be shorter than that of the
    // unit shown before.
    if (!ui || !caster || ui->pendingAbilitySlot < 0 ||
        static_cast<uint32_t>(ui->pendingAbilitySlot) >= caster->abilityNames.GetCount())
        return false;
    const std::string name = caster->abilityNames[static_cast<uint32_t>(ui->pendingAbilitySlot)];
    clClientHandler* session = Session();
    int kind = 0;
    if (!session->GetUnitAbilityTargetType(caster->GetId(), name, kind))
        return false;
    // With more than one unit selected, the whole selection uses the ability.
    const int32_t casterId =
        session->GetSelectedIds().GetCount() <= 1 ? static_cast<int32_t>(caster->GetId()) : -1;
    const MapPick pick = PickAt(x, y);
    // Kind 1 needs a visible unit under the cursor, kind 2 takes the ground cell. Any other kind
    // ends the order without a request.
    switch (kind) {
    case 1:
        if (!pick.unit || pick.IsHidden())
            return true;
        // The cell sent along is the caster's, not the target's; the target is named by its id.
        // The session's answer becomes this function's, so a false one keeps the order armed.
        return session->RequestUseAbility(name, pick.unit->GetId(), CellOf(*caster), 0, casterId);
    case 2:
        return session->RequestUseAbility(name, kaBaseUnit::kNoId, pick.GroundCell(), 0, casterId);
    default:
        return true;
    }
}

// Each refusal answers false, so the player can click another cell without arming the scroll
// again.
bool OnMapClickUseScroll(int32_t code, int32_t x, int32_t y) {
    return OnRelease(code, x, y, [](const MapPick& pick, clClientHandler& session) {
        if (pick.OnOtherEntity())
            return false;
        if (pick.unit && pick.unit->IsStatic()) {
            session.ShowMessage(kMessageScrollOnBuilding, false, CellOf(*pick.unit));
            return false;
        }
        NetPoint cell = pick.GroundCell();
        // An entity's own cell replaces the ground cell, since a ray through a tall model meets
        // the ground some cells behind it.
        if (pick.entity) {
            const UnitCell at = pick.entity->GetCell();
            cell = {at.x, at.y};
        }
        // With fog switched off the visibility is not asked for. GetVisibility takes the row
        // first, so y goes before x.
        if (!session.IsFogEnabled() || session.GetVisibility(cell.y, cell.x) != 0) {
            session.RequestPlaceUnit(cell);
            return true;
        }
        session.ShowMessage(kMessageScrollInFog, false, cell);
        return false;
    });
}

// The request names either a place or a unit: a click on bare ground sends kNoId with the cell, a
// click on a unit sends its id with no cell. Any other entity sends nothing, but the order ends as
// well.
bool OnMapClickSetRally(int32_t code, int32_t x, int32_t y) {
    return OnRelease(code, x, y, [](const MapPick& pick, clClientHandler& session) {
        if (!pick.entity)
            session.RequestRally(kaBaseUnit::kNoId, pick.GroundCell());
        else if (pick.unit)
            session.RequestRally(pick.unit->GetId(), NetPoint::None());
        return true;
    });
}

} // namespace WK_UI
