// The kinds that change what the local player sees, and the mounting of a turret.
#include "Engine/Api/wkIEntity.h"
#include "Engine/Api/wkIMap.h"
#include "Engine/Api/wkIWorld.h"
#include "Game/Client/Abilities/wkClientUnitAbilityKinds.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/App/clMain.h"
#include "Game/Client/Session/clClientHandler.h"
#include "Game/Client/Units/clRandom.h"
#include "Game/Client/Units/kaRenderableUnit.h"
#include "Game/Common/Util/kaFloatToInt.h"

#include <algorithm>

namespace {

// Turns cells into world units: cell 12 with a range of 5 cells gives a centre at 120 and a radius
// of 50.
constexpr float kCellSize = 10.0f; // world units
// Intervention looks this many times for a point that the player does not see.
constexpr int kRevealTries = 1000;
// The entity switch that marks a turret while it is being mounted.
constexpr uint32_t kMountingProperty = 20;

clClientHandler* Session() {
    return g_main ? g_main->GetClientHandler() : nullptr;
}

// Takes the session by reference, so callers must have ruled out null first; the hooks do it
// earlier in the same condition.
bool IsLocal(const clClientHandler& session, const kaRenderableUnit& unit) {
    return unit.GetOwner() == session.GetLocalSlot();
}

// Two steps that can each fail: the session may have no world yet, and the world may have no map.
wkIMap* MapOf(const clClientHandler& session) {
    wkIWorld* world = session.GetMap();
    return world ? world->GetMap() : nullptr;
}

void SetHidden(kaRenderableUnit& unit, bool hidden) {
    if (wkIEntity* model = unit.GetModel())
        model->SetProperty(kEntityHidden, hidden ? 1 : 0);
}

// The unit's sight disc and reveal go to `cell`, lent there while away from the unit: what it held is
// taken away as it was added.
void MoveSight(clClientHandler& session, kaRenderableUnit& unit, UnitCell cell, bool lent) {
    // The range is that of the unit even when the cell is a building's: a thief that sees 5 cells
    // sees 5 cells around the building. The disc takes the range as an integer, the reveal keeps
    // any fraction.
    const float range = unit.GetViewRange();
    session.PlaceSightDisc(unit, cell, kaFloatToInt<unsigned>(range));
    unit.sightDisc.lent = lent;
    // The old reveal has to go before revealHandle is overwritten below, or nothing would refer to
    // it any more. Without a world the old one is still removed and no new one is added.
    session.RemoveSightReveal(unit);
    if (wkIWorld* world = session.GetMap())
        unit.revealHandle =
            world->AddVisibilityDisc(cell.x * kCellSize, cell.y * kCellSize, range * kCellSize);
}

// Accepts null, so callers can pass a turret's model and its rider without checking either.
void SetLook(wkIEntity* model, float alpha, int32_t mode) {
    if (!model)
        return;
    model->SetColour({1, 1, 1, alpha});
    model->SetProperty(kEntityBlendMode, mode);
}

} // namespace

// State packets that find the ability running come here too, so the reveal can be asked for more
// than once before one stop.
bool wkClientUnitAbilitySight::OnStart(kaRenderableUnit& unit, kaRenderableUnit*, UnitCell) {
    clClientHandler* session = Session();
    if (session && IsLocal(*session, unit))
        session->RevealWholeMap();
    return true;
}

bool wkClientUnitAbilitySight::OnStop(kaRenderableUnit& unit, kaRenderableUnit*, UnitCell) {
    clClientHandler* session = Session();
    if (session && IsLocal(*session, unit))
        session->EndMapReveal();
    return true;
}

// The session does the work for the local player's own units; for other owners the hook does
// nothing and still answers true.
template <typename Self, uint32_t TypeId>
bool wkClientUnitAbilityFarView<Self, TypeId>::OnStart(kaRenderableUnit& unit, kaRenderableUnit*, UnitCell) {
    clClientHandler* session = Session();
    if (session && IsLocal(*session, unit))
        session->ApplyFarSightStart(unit);
    return true;
}

template <typename Self, uint32_t TypeId>
bool wkClientUnitAbilityFarView<Self, TypeId>::OnStop(kaRenderableUnit& unit, kaRenderableUnit*, UnitCell) {
    clClientHandler* session = Session();
    if (session && IsLocal(*session, unit))
        session->ApplyFarSightStop(unit);
    return true;
}

// The hook bodies live in this source file, so each far view kind needs its instantiation here,
// with the type id of its declaration.
template class wkClientUnitAbilityFarView<wkClientUnitAbilityFarSight, 36>;
template class wkClientUnitAbilityFarView<wkClientUnitAbilityFarScope, 45>;

// Every client deselects, halts and hides the thief. Sight moves only where the session says that
// this unit gives sight, and only with a target to supply the cell; otherwise it stays where it
// was.
bool wkClientUnitAbilityHeist::OnStart(kaRenderableUnit& unit, kaRenderableUnit* target, UnitCell) {
    unit.SetSelected(false);
    unit.Halt();
    SetHidden(unit, true);
    clClientHandler* session = Session();
    if (target && session && session->GivesSight(unit))
        MoveSight(*session, unit, target->GetCell(), true);
    return true;
}

bool wkClientUnitAbilityHeist::OnStop(kaRenderableUnit& unit, kaRenderableUnit* target, UnitCell) {
    SetHidden(unit, false);
    clClientHandler* session = Session();
    // Sight lent to a building that is gone by now comes back all the same.
    if ((target || unit.sightDisc.lent) && session && session->GivesSight(unit))
        MoveSight(*session, unit, unit.GetCell(), false);
    return true;
}

bool wkClientUnitAbilityIntervention::OnStart(kaRenderableUnit& unit, kaRenderableUnit*, UnitCell cell) {
    clClientHandler* session = Session();
    if (cell.y != 0 || !session || !IsLocal(*session, unit) || !session->IsFogEnabled())
        return true;
    const wkIMap* map = MapOf(*session);
    const wkMapSize size = map ? map->GetSize() : wkMapSize{};
    // A missing map is treated as an empty one. Both sizes must be nonzero before the loop, which
    // divides by them.
    if (size.width == 0 || size.height == 0)
        return true;
    // Draws random cells until one is unseen. On a fully seen map the tries run out, nothing is
    // revealed and no effect plays, but the answer is still true.
    for (int i = 0; i < kRevealTries; ++i) {
        // The cast to unsigned keeps the remainder from being negative. A draw of 1234 on a map
        // 200 cells wide gives 34.
        const auto x = static_cast<int16_t>(static_cast<uint32_t>(clRandom::Next()) % size.width);
        const auto y = static_cast<int16_t>(static_cast<uint32_t>(clRandom::Next()) % size.height);
        if (session->GetVisibility(y, x) != 0)
            continue;
        // The radius is the cell's x, with a negative one counted as 0: cell (6, 0) reveals radius
        // 6 around the point.
        session->AddPointReveal(x, y, static_cast<unsigned>(cell.x < 0 ? 0 : cell.x));
        session->PlayUnitEventEffect(false, &unit, clClientHandler::EventIntervention, 0, NetPoint::None());
        break;
    }
    return true;
}

bool wkClientUnitAbilityIntervention::OnStop(kaRenderableUnit& unit, kaRenderableUnit*, UnitCell cell) {
    clClientHandler* session = Session();
    // Repeats the start's test on y, so the stop of a gift that was not sight does not take a
    // point reveal away.
    if (cell.y == 0 && session && IsLocal(*session, unit) && session->IsFogEnabled())
        session->RemovePointReveal();
    return true;
}

bool wkClientUnitAbilityMountTurret::OnStart(kaRenderableUnit& unit, kaRenderableUnit* target,
                                             UnitCell cell) {
    clClientHandler* session = Session();
    // The builder leaves the selection before it disappears, both in the session's list and in its
    // own flag.
    if (unit.IsSelected()) {
        if (session)
            session->DeselectUnit(static_cast<int32_t>(unit.GetId()));
        unit.SetSelected(false);
    }
    SetHidden(unit, true);
    // Without a turret or a positive build time there is no fade to set up, but the builder has
    // already been hidden.
    if (!target || cell.x <= 0)
        return true;
    // A state packet for the turret being built goes on with its fade; a new turret fades in from nothing.
    if (target->GetId() != MountTurretUnitId)
        MountTurretElapsed = 0;
    MountTurretUnitId = target->GetId();
    MountTurretBuildTime = static_cast<float>(cell.x);
    // Also runs on a repeated packet and puts alpha back to 0; since the elapsed time was kept,
    // the next active tick restores the alpha reached so far.
    SetLook(target->GetModel(), 0, kBlendSeeThrough);
    if (wkIEntity* model = target->GetModel())
        model->SetProperty(kMountingProperty, 1);
    SetLook(target->GetRider(), 0, kBlendSeeThrough);
    return true;
}

// The turret is looked up by id each frame instead of being held by pointer, because it can vanish
// while the fade runs; the fade then simply pauses.
void wkClientUnitAbilityMountTurret::OnActiveTick(kaRenderableUnit&, float dt) {
    clClientHandler* session = Session();
    kaRenderableUnit* turret =
        session && MountTurretUnitId != kaBaseUnit::kNoId ? session->FindUnit(MountTurretUnitId) : nullptr;
    if (!turret || MountTurretBuildTime <= 0)
        return;
    MountTurretElapsed += dt;
    // With a build time of 8 seconds, 2 seconds elapsed give alpha 0.25. The cap keeps alpha at 1
    // when the ability stays active longer than the build.
    const wkTint look{1, 1, 1, std::min(1.0f, MountTurretElapsed / MountTurretBuildTime)};
    for (wkIEntity* model : {turret->GetModel(), turret->GetRider()})
        if (model)
            model->SetColour(look);
}

// Sets full alpha and normal blending outright, so a stop before the build time is over does not
// leave the turret half transparent. The builder reappears even when the turret is gone.
bool wkClientUnitAbilityMountTurret::OnStop(kaRenderableUnit& unit, kaRenderableUnit* target, UnitCell) {
    SetHidden(unit, false);
    if (!target)
        return true;
    SetLook(target->GetModel(), 1, kBlendNormal);
    if (wkIEntity* model = target->GetModel())
        model->SetProperty(kMountingProperty, 0);
    SetLook(target->GetRider(), 1, kBlendNormal);
    return true;
}
