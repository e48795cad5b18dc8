/*
 * Ties a unit of the game to its model in the scene, and to a second model, the rider, where the
 * template has a turret. The constructor makes or takes the model, then adds the rider, the
 * ability clones and the sounds. After that, most setters change the model first and let
 * kaBaseUnit store the value last, since several of them compare the new value with the old.
 * OnRemove hands both models to the session as corpses, and the destructor releases what the unit
 * still holds.
 */
#include "Game/Client/Units/kaRenderableUnit.h"

#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIEffectManager.h"
#include "Engine/Api/wkIEntity.h"
#include "Engine/Api/wkIGraphicsDevice.h"
#include "Engine/Api/wkIMap.h"
#include "Engine/Api/wkIWorld.h"
#include "Game/Client/Abilities/wkClientAbilitiesManager.h"
#include "Game/Client/Abilities/wkClientUnitAbility.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/App/clMain.h"
#include "Game/Client/Session/clClientHandler.h"
#include "Game/Client/Units/UnitStateSound.h"
#include "Game/Client/Units/clRandom.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Stockpile/Log.h"

#include <cmath>

namespace {

// Tenths of a second: the first automatic-ability attempt comes within 5 s, the period is 5 to 10 s.
constexpr int32_t kAutoAbilityDraws = 51;
constexpr float kAutoAbilityBasePeriod = 5.0f;
constexpr float kTenth = 0.1f;
// Cells beyond which a new cell makes the model jump instead of walking there.
constexpr float kJumpCells = 50.0f;
// The animation speed changes by this much per world unit a second of walk speed, around this speed.
constexpr float kAnimationSpeedPerUnit = 0.02f;
constexpr float kNeutralWalkSpeed = 15.0f;
// Milliseconds that a dead unit lies before its corpse fades.
constexpr uint32_t kCorpseStayMs = 60000;
constexpr float kDeathFade = 0.1f;
// Model properties of a rider: picked as a unit, and the one the engine gives riders.
constexpr uint32_t kRiderProperty = 20;

// Null when there is no main object or no session; callers then skip the flags, effects and
// corpses but still update the unit.
clClientHandler* Session() {
    return g_main ? g_main->GetClientHandler() : nullptr;
}

NetPoint ToNetPoint(UnitCell cell) {
    return {cell.x, cell.y};
}

} // namespace

kaRenderableUnit::kaRenderableUnit(const kaUnitTemplate* unitTemplate, wkICore* core, wkIEntity* entity)
    : kaBaseUnit(unitTemplate, core, entity) {
    // An id of -1 means that the model has no clip for the state, and PlayStateLoop then leaves
    // the current animation alone.
    animIds.fill(-1);
    // A draw of 23 gives 2.3 s here and would give 7.3 s for the period. The two draws are
    // separate statements, so their order is fixed and a seeded run repeats.
    autoAbilityTimer = static_cast<float>(clRandom::Next() % kAutoAbilityDraws) * kTenth;
    autoAbilityPeriod =
        kAutoAbilityBasePeriod + static_cast<float>(clRandom::Next() % kAutoAbilityDraws) * kTenth;
    // CreateModel either sets a model or throws, which is why PrepareModel uses the model without
    // a test.
    if (!entity)
        CreateModel();
    PrepareModel();
    bbFix = {unitTemplate->bbFixX, unitTemplate->bbFixY};
    CreateRider();
    wkIEntity* model = GetModel();
    // The bone is looked up only when there is no rider. IsAnimated also rules out a null model
    // before the call.
    if (!rider && IsAnimated() && !unitTemplate->boneName.empty())
        muzzleBone = model->FindBone(unitTemplate->boneName);
    CloneAbilities();
    CreateSounds();
}

kaRenderableUnit::~kaRenderableUnit() {
    wkIEntity* model = GetModel();
    // After a removal that was not silent, the model belongs to the session and GetModel gives
    // null, so effects on a corpse are not stopped here.
    if (wkIEffectManager* effects = Effects(); effects && model && !isStatic)
        effects->StopOnEntity(model);
    for (wkISound** sound : {&voiceSound, &effectSound}) {
        if (*sound) {
            (*sound)->Stop();
            (*sound)->Release();
            *sound = nullptr;
        }
    }
    // Null if OnRemove has already passed the rider on; otherwise this is the release that it
    // needs.
    if (rider) {
        rider->Release();
        rider = nullptr;
    }
}

void kaRenderableUnit::CreateModel() {
    wkIWorld* world = core ? core->GetWorld() : nullptr;
    wkIEntity* model = world ? world->CreateModelInstance(unitTemplate->modelName) : nullptr;
    // A missing core or world ends here too. The exception leaves the constructor, so no unit
    // without a model comes into being.
    if (!model) {
        SC_LOG(app, Error) << "Failed to load model for unit type '" << unitTemplate->modelName << "'";
        throw kaMissingModelError(unitTemplate->modelName);
    }
    SetEntity(model);
}

void kaRenderableUnit::PrepareModel() {
    wkIEntity* model = GetModel();
    model->Attach(this);
    model->SetProperty(kEntityIsUnit, 1);
    if (airborne) {
        modelHeight = unitTemplate->heightFix;
        model->SetLocalPosition({0, modelHeight, 0});
    }
    if (IsAnimated()) {
        FindAnimations();
        model->Play("idle", 1.0f, 0.0f);
    }
}

void kaRenderableUnit::FindAnimations() {
    const wkIEntity& model = *GetModel();
    for (const kaStateClip& entry : kStateClips) {
        // For a unit that is not melee, a melee-only clip is not looked up and its state keeps -1,
        // even if the model has that clip.
        if (!entry.meleeOnly || unitTemplate->melee)
            animIds[entry.state] = model.FindAnimation(entry.clip);
    }
    if (animIds[StatePraying] < 0)
        animIds[StatePraying] = model.FindAnimation(kPrayFallbackClip);
}

void kaRenderableUnit::CreateRider() {
    hasTurretModel = unitTemplate->hasTurret;
    if (!hasTurretModel)
        return;
    wkIWorld* world = core ? core->GetWorld() : nullptr;
    rider = world ? world->CreateModelInstance(unitTemplate->turretModel) : nullptr;
    // Unlike the unit's own model, a rider that cannot be made is no error: hasTurretModel stays
    // true, and the code here tests rider before using it.
    if (!rider)
        return;
    rider->SetProperty(kEntityIsUnit, 1);
    rider->SetProperty(kRiderProperty, 1);
}

void kaRenderableUnit::CloneAbilities() {
    const wkClientAbilitiesManager* abilities = g_main ? &g_main->GetAbilities() : nullptr;
    if (!abilities || !abilities->IsLoaded())
        return;
    for (uint32_t i = 0; i < unitTemplate->abilities.GetCount(); ++i) {
        const std::string& name = unitTemplate->abilities[i];
        const wkClientUnitAbility* prototype = abilities->FindPrototype(name);
        std::unique_ptr<wkClientUnitAbility> clone = prototype ? prototype->Clone() : nullptr;
        if (!clone)
            continue;
        // emplace refuses a name that is already there, so a template list of a, b, a gives two
        // clones and the names a, b in that order.
        if (abilityClones.emplace(name, std::move(clone)).second)
            abilityNames.PushBack(name);
    }
}

wkIEntity* kaRenderableUnit::GetModel() const {
    return entity;
}

// Figures and vehicles have clips; buildings and plain models have none.
bool kaRenderableUnit::IsAnimated() const {
    const wkIEntity* model = GetModel();
    return model && (model->GetKind() == kEntityKindUnit || model->GetKind() == kEntityKindVehicle);
}

const char* kaRenderableUnit::StateClip(uint32_t state) {
    for (const kaStateClip& entry : kStateClips)
        if (entry.state == state)
            return entry.clip;
    return nullptr;
}

void kaRenderableUnit::PlayStateLoop(wkIEntity& model, uint32_t forState, float fade) const {
    // The range test comes first, because forState is the index into animIds.
    if (forState >= kUnitStateCount || animIds[forState] < 0)
        return;
    // FindAnimations may have stored the id of the fallback clip for praying. The model is asked
    // again here, so that the name played belongs to a clip that it has.
    const bool prayFallback = forState == StatePraying && model.FindAnimation("pray") < 0;
    model.Play(prayFallback ? kPrayFallbackClip : StateClip(forState), 1.0f, fade);
}

void kaRenderableUnit::OnRemove(bool silent) {
    // On a silent removal the unit keeps its model and rider, and no corpse is made.
    if (silent)
        return;
    clClientHandler* session = Session();
    wkIEntity* model = GetModel();
    if (!session || !model)
        return;
    // The unit lets go of the model before the session gets it, so that the destructor no longer
    // finds it through GetModel.
    model->Detach();
    SetEntity(nullptr);
    if (isStatic) {
        // A map object stays in the scene, where its map keeps it; a scroll fades out.
        session->AddCorpse(!unitTemplate->isScroll, wkOwned<wkIEntity>(model), 0);
        return;
    }
    const float death = model->GetAnimationLength("death");
    if (death > 0) {
        // Walk speed and speed factor may have changed the animation speed; it goes back to 1 so
        // that the clip runs for the length just read. For a clip of 2.0 s, the time passed on is
        // 1.9 s, one fade before its end.
        model->SetAnimationSpeed(1.0f);
        model->PlayOnce("death", 1.0f, kDeathFade, kDeathFade, death - kDeathFade, "death_idle");
    }
    if (airborne || vehicle) {
        model->SetProperty(kEntityCastsShadow, 0);
        if (rider)
            rider->SetProperty(kEntityCastsShadow, 0);
    }
    // Angels, vehicles and demons get no lying time, and other units get 60 s. The rider below
    // gets none in any case, and its pointer is cleared so that the destructor does not release it
    // again.
    const uint32_t stay = angel || vehicle || unitTemplate->isDemon ? 0 : kCorpseStayMs;
    session->AddCorpse(false, wkOwned<wkIEntity>(model), stay);
    if (rider) {
        session->AddCorpse(false, wkOwned<wkIEntity>(rider), 0);
        rider = nullptr;
    }
}

void kaRenderableUnit::SetId(uint32_t value) {
    if (wkIEntity* model = GetModel())
        model->SetId(value);
    kaBaseUnit::SetId(value);
}

void kaRenderableUnit::SetMap(wkIMap* newMap) {
    if (wkIEntity* model = GetModel()) {
        model->AttachToMap(newMap);
        if (rider) {
            // The rider leaves its old map first, then takes a new id from the new map before it
            // is attached there. With a null map it stays detached and keeps its old id.
            rider->AttachToMap(nullptr);
            if (newMap) {
                rider->SetId(newMap->NewUnitId());
                rider->AttachToMap(newMap);
            }
        }
        UpdateRiderPosition();
    }
    kaBaseUnit::SetMap(newMap);
}

bool kaRenderableUnit::ModelMayJump(UnitCell to) const {
    // Measured from the cell the unit still has. From 10, 10 to 40, 50 the distance is exactly 50
    // and the model walks; to 41, 50 it is about 50.6 and the model jumps. An idle unit's model
    // jumps over any distance.
    const float dx = static_cast<float>(to.x - cell.x);
    const float dy = static_cast<float>(to.y - cell.y);
    return state == StateIdle || std::sqrt(dx * dx + dy * dy) > kJumpCells;
}

void kaRenderableUnit::SetCell(int16_t x, int16_t y) {
    wkIEntity* model = GetModel();
    if (model && ModelMayJump({x, y})) {
        model->SetCell({x, y});
        UpdateRiderPosition();
    }
    // The base stores the cell last, because ModelMayJump needs the old one.
    kaBaseUnit::SetCell(x, y);
}

void kaRenderableUnit::SetCellPoint(UnitCell value) {
    SetCell(value.x, value.y);
}

void kaRenderableUnit::SetDirection(uint32_t code) {
    // A code outside the range is still stored as the direction, but the angle and the model keep
    // their last valid heading.
    direction = code;
    if (code >= kDirections)
        return;
    modelDirection = code;
    angle = DirectionYaw(code);
    // Here the model faces the opposite way while angle keeps the real heading. The modulo wraps
    // the half turn back into the range of codes.
    if (rotateAngle == 1 && slowMove) {
        modelDirection = (code + kDirections / 2) % kDirections;
        TurnModelTo(DirectionYaw(modelDirection));
    } else {
        TurnModelTo(angle);
    }
}

void kaRenderableUnit::SetAngle(float radians) {
    TurnModelTo(radians);
    angle = radians;
}

void kaRenderableUnit::SetWalkSpeed(float value) {
    wkIEntity* model = GetModel();
    // A walk speed of 25 gives 1.2 and 15 gives 1.0. At zero or below, the animation keeps its
    // speed, though walkSpeed is still stored.
    if (model && value > 0)
        model->SetAnimationSpeed(1.0f + kAnimationSpeedPerUnit * (value - kNeutralWalkSpeed));
    walkSpeed = value;
}

void kaRenderableUnit::SetSpeedFactor(float value) {
    wkIEntity* model = GetModel();
    // A factor of exactly 1 is taken apart because the formula would make it 1.02. This and
    // SetWalkSpeed write the same animation speed, so the later call wins.
    if (model && !isStatic && !vehicle)
        model->SetAnimationSpeed(value == 1.0f ? 1.0f : 1.0f + kAnimationSpeedPerUnit * value);
    speedFactor = value;
}

void kaRenderableUnit::SetVisualFlag(uint32_t bit, bool on) {
    CheckFlagPosition(bit);
    displayFlags.set(bit, on);
}

bool kaRenderableUnit::HasVisualFlag(uint32_t bit) const {
    CheckFlagPosition(bit);
    return displayFlags.test(bit);
}

void kaRenderableUnit::CheckFlagPosition(uint32_t bit) {
    // Both flag methods come through here first, so a bad position throws before displayFlags is
    // touched.
    if (bit >= kDisplayFlags)
        throw std::out_of_range("invalid bitset<N> position");
}

void kaRenderableUnit::StopMoving(uint32_t flag, bool keepSpeed) {
    const wkIEntity* model = GetModel();
    // A building's model skips the stop, but never while it walks: the base's update would step on
    // at the end of the path for ever.
    const bool buildingModel = model && model->GetKind() == kEntityKindBuilding;
    if (!buildingModel || state == StateWalking || state == StateRunning) {
        kaBaseUnit::StopMoving(flag, keepSpeed);
        // The model's goal becomes the unit's own cell in world units, which drops a goal left
        // over from the path.
        modelTarget = {cell.x * kWorldUnitsPerCell, cell.y * kWorldUnitsPerCell};
    }
    UpdateRiderPosition();
}

void kaRenderableUnit::Halt() {
    StopMoving(1, true);
}

void kaRenderableUnit::SetRallyCell(UnitCell value) {
    if (value != rallyCell) {
        if (clClientHandler* session = Session()) {
            // A -1 in either coordinate means no rally cell: no flag is shown, though the event
            // effect still plays for the change.
            if (value.x != -1 && value.y != -1)
                session->ShowRallyFlag(ToNetPoint(value));
            session->PlayUnitEventEffect(false, this, clClientHandler::EventRallySet, 0, ToNetPoint(value));
        }
    }
    kaBaseUnit::SetRallyCell(value);
}

void kaRenderableUnit::SetRallyUnit(uint32_t unitId) {
    // A rally cell that is still set counts as a change even when the unit id is the same. The
    // base call comes last, so the effect gets the rally cell from before it.
    const bool cellSet = rallyCell.x != -1 && rallyCell.y != -1;
    if (unitId != rallyUnit || cellSet) {
        if (clClientHandler* session = Session()) {
            session->ShowRallyFlagAtUnit(unitId);
            session->PlayUnitEventEffect(false, this, clClientHandler::EventRallySet, 0,
                                         ToNetPoint(rallyCell));
        }
    }
    kaBaseUnit::SetRallyUnit(unitId);
}

wkPoint3 kaRenderableUnit::GetEntityPosition() const {
    const wkIEntity* model = GetModel();
    // While a unit walks, its model can be away from its cell, so the model's own position comes
    // first; UnitStateSound places its sounds by it.
    return model ? model->GetPosition() : GetWorldPosition();
}

void kaRenderableUnit::StartPath(uint32_t code, bool running) {
    AddPathStep(code, running, true);
}

void kaRenderableUnit::SetSelected(bool on) {
    if (selectedFlag == on)
        return;
    selectedFlag = on;
    clClientHandler* session = Session();
    if (!session)
        return;
    // Only a static unit sets the highlight, and deselecting it sends kNoUnit to clear it.
    if (isStatic)
        session->SetHighlightedUnit(on ? static_cast<int32_t>(id) : clClientHandler::kNoUnit, true);
    if (on && rallyUnit == kNoId)
        session->ShowRallyFlag(ToNetPoint(rallyCell));
}

void kaRenderableUnit::OnUnitRemoved(uint32_t unitId) {
    // targetUnit is a plain pointer whose id is read here, so this must run while the removed unit
    // still exists.
    if (targetUnit && targetUnit->GetId() == unitId)
        targetUnit = nullptr;
}

bool kaRenderableUnit::PlayIdle() {
    SetState(StateIdle);
    if (wkIEntity* model = GetModel())
        model->Play("idle", 1.0f, 0.0f);
    return true;
}

int32_t kaRenderableUnit::RemoveQueueEntry(uint32_t entryId) {
    for (uint32_t i = 0; i < productionQueue.GetCount(); ++i) {
        if (productionQueue[i].id == entryId) {
            productionQueue.RemoveAt(i);
            // Returns the place the entry had: removing 9 from the ids 7, 9, 12 gives 1. Leaving
            // at once means the loop does not go on over the shifted entries.
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}
