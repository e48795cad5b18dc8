// The engine effects started for the unit, and the animations of its abilities.
#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIEffectManager.h"
#include "Engine/Api/wkIEntity.h"
#include "Engine/Api/wkIGraphicsDevice.h"
#include "Game/Client/Abilities/wkClientUnitAbility.h"
#include "Game/Client/Units/kaRenderableUnit.h"

namespace {

constexpr float kAbilityFade = 0.2f;
constexpr float kPlayOnceMargin = 0.1f; // seconds
// Ability animations start only from these states: idle and the praying ones.
constexpr uint32_t kPrayingStartState = 13;
constexpr uint32_t kPrayingState = 15;

} // namespace

// Null without a core, a graphics device or a manager, so callers must test the result.
wkIEffectManager* kaRenderableUnit::Effects() const {
    wkIGraphicsDevice* device = core ? core->GetGraphicsDevice() : nullptr;
    return device ? device->GetEffectManager() : nullptr;
}

// Checks neither the handle nor the name and keeps duplicates; callers that want a single effect
// per name stop the old one first.
void kaRenderableUnit::AddEffectHandle(int32_t handle, const std::string& name) {
    attachedEffects.PushBack({handle, name});
}

void kaRenderableUnit::StopEffectsByName(const std::string& name) {
    wkIEffectManager* effects = Effects();
    // The index advances only past entries that stay, because after a removal another entry takes
    // the same place.
    for (uint32_t i = 0; i < attachedEffects.GetCount();) {
        if (attachedEffects[i].name != name) {
            ++i;
            continue;
        }
        if (effects)
            effects->Reset(attachedEffects[i].handle);
        // The entry goes whatever Reset returns, and even without an effect manager;
        // StopAllEffects is stricter.
        attachedEffects.RemoveAt(i);
    }
}

int32_t kaRenderableUnit::FindEffectByName(const std::string& name) const {
    const wkIEffectManager* effects = Effects();
    for (uint32_t i = 0; effects && i < attachedEffects.GetCount(); ++i) {
        if (attachedEffects[i].name == name && effects->IsAlive(attachedEffects[i].handle))
            return attachedEffects[i].handle;
    }
    return kNoEffect;
}

// Counts recorded entries without asking whether they are alive, unlike FindEffectByName, so a
// finished effect counts until PruneEffects has run.
int32_t kaRenderableUnit::CountEffectsByName(const std::string& name) const {
    int32_t count = 0;
    for (uint32_t i = 0; i < attachedEffects.GetCount(); ++i)
        count += attachedEffects[i].name == name ? 1 : 0;
    return count;
}

void kaRenderableUnit::PruneEffects() {
    const wkIEffectManager* effects = Effects();
    for (uint32_t i = 0; i < attachedEffects.GetCount();) {
        // Without an effect manager no handle can be alive, so the whole list is emptied.
        if (!effects || !effects->IsAlive(attachedEffects[i].handle))
            attachedEffects.RemoveAt(i);
        else
            ++i;
    }
}

void kaRenderableUnit::StopAllEffects() {
    wkIEffectManager* effects = Effects();
    for (uint32_t i = 0; i < attachedEffects.GetCount();) {
        const int32_t handle = attachedEffects[i].handle;
        // A live effect whose Reset fails keeps its entry, so a later call can try again. The
        // order of the tests matters: Reset is reached only for a live handle.
        if (!effects || !effects->IsAlive(handle) || effects->Reset(handle))
            attachedEffects.RemoveAt(i);
        else
            ++i;
    }
}

// The entries stay in the list, which is how ShowEffects finds the same handles again.
void kaRenderableUnit::HideEffects() {
    wkIEffectManager* effects = Effects();
    for (uint32_t i = 0; effects && i < attachedEffects.GetCount(); ++i) {
        if (effects->IsAlive(attachedEffects[i].handle))
            effects->Hide(attachedEffects[i].handle);
    }
}

void kaRenderableUnit::ShowEffects() {
    wkIEffectManager* effects = Effects();
    for (uint32_t i = 0; effects && i < attachedEffects.GetCount(); ++i) {
        if (effects->IsAlive(attachedEffects[i].handle))
            effects->Show(attachedEffects[i].handle);
    }
}

// False means only that the model or the clip is missing. True does not prove that anything was
// played: it is also the answer for the None kind and for a unit in an unsuitable state.
bool kaRenderableUnit::PlayAbilityAnimation(const std::string& animation, uint32_t mode) {
    if (mode == static_cast<uint32_t>(AbilityAnimationKind::None))
        return true;
    wkIEntity* model = GetModel();
    if (!model || model->FindAnimation(animation) < 0)
        return false;
    if (state != StateIdle && state != kPrayingStartState && state != kPrayingState && state != StatePraying)
        return true;
    if (mode == static_cast<uint32_t>(AbilityAnimationKind::Single)) {
        const float time =
            model->GetAnimationLength(animation) / model->GetAnimationSpeed() - kPlayOnceMargin;
        model->PlayOnce(animation, 1.0f, kAbilityFade, kAbilityFade, time, "idle");
        // The same time goes to PlayOnce and to the countdown, so state and clip end together: a 2
        // s clip at speed 1 gives 1.9 s for both.
        abilityAnimTime = time;
        SetState(StateUsingAbility);
        return true;
    }
    // Other modes change neither the state nor abilityAnimTime, so no countdown ends this
    // animation; ResumeIdleAnimation can put "idle" back.
    model->Play(animation, 1.0f, kAbilityFade);
    return true;
}

void kaRenderableUnit::ResumeIdleAnimation() {
    if (wkIEntity* model = GetModel(); model && IsAnimated())
        model->Play("idle", 1.0f, kAbilityFade);
    // The rider is a separate model and needs its own call; it is set to "idle" even when the body
    // is not animated.
    if (rider)
        rider->Play("idle", 1.0f, kAbilityFade);
}
