// The unit's ability clones, driven by the server's ability packets. Each hook selects the clone of
// the name and answers false, or does nothing, when the unit has none.
#include "Game/Client/Abilities/wkClientUnitAbility.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/App/clMain.h"
#include "Game/Client/Session/clClientHandler.h"
#include "Game/Client/Units/kaRenderableUnit.h"

// The lookup needs the exact name. The map's unique_ptr keeps ownership, so the returned pointer
// is borrowed and is valid only while its entry stays in abilityClones.
wkClientUnitAbility* kaRenderableUnit::FindAbility(const std::string& name) const {
    const auto found = abilityClones.find(name);
    return found == abilityClones.end() ? nullptr : found->second.get();
}

bool kaRenderableUnit::StartAbility(const std::string& name, kaRenderableUnit* target, UnitCell point) {
    wkClientUnitAbility* ability = FindAbility(name);
    if (!ability || !ability->Start(*this, target, point))
        return false;
    // The sound comes only after Start has accepted, so a refused start stays silent. Without a
    // running session the ability still counts as started.
    if (clClientHandler* session = g_main ? g_main->GetClientHandler() : nullptr)
        session->PlayAbilitySound(id, name);
    return true;
}

bool kaRenderableUnit::StopAbility(const std::string& name, kaRenderableUnit* target, UnitCell point) {
    wkClientUnitAbility* ability = FindAbility(name);
    return ability && ability->Stop(*this, target, point);
}

bool kaRenderableUnit::SyncAbility(const std::string& name, bool finished, float activeLeft,
                                   float cooldownLeft, kaRenderableUnit* target, UnitCell point,
                                   uint32_t value) {
    wkClientUnitAbility* ability = FindAbility(name);
    if (!ability)
        return false;
    // A running ability whose target this program does not know waits for the next state.
    if (!finished && ability->targetKind == static_cast<uint32_t>(AbilityTarget::Unit) && !target)
        return true;
    // Sync takes the finished flag last, unlike this method's own parameter order. It runs before
    // SetValue, so the new value lands on a clone that is already synchronised.
    const bool synchronised = ability->Sync(*this, activeLeft, cooldownLeft, target, point, finished);
    // A value of 0 leaves the clone's value as it is; SetAbilityValue, by contrast, passes a 0
    // through.
    if (value != 0) {
        ability->SetValue(value);
        ability->PostCooldownEvent(*this);
    }
    return synchronised;
}

bool kaRenderableUnit::FindAbilityTarget(const std::string& name, uint32_t& targetId) {
    wkClientUnitAbility* ability = FindAbility(name);
    return ability && ability->FindManualTarget(*this, targetId);
}

bool kaRenderableUnit::GetAbilityTargetKind(const std::string& name, uint32_t& kind) const {
    const wkClientUnitAbility* ability = FindAbility(name);
    if (!ability)
        return false;
    // Written only on success: when the answer is false, the caller's variable keeps its former
    // content.
    kind = ability->targetKind;
    return true;
}

void kaRenderableUnit::SetAbilityValue(const std::string& name, uint32_t value) {
    if (wkClientUnitAbility* ability = FindAbility(name)) {
        ability->SetValue(value);
        ability->PostCooldownEvent(*this);
    }
}

void kaRenderableUnit::RefreshAbilitySlots() {
    for (const auto& [name, ability] : abilityClones)
        ability->PostCooldownEvent(*this);
}

void kaRenderableUnit::TickAbilities(float dt) {
    // The loop holds an iterator into abilityClones, so a Tick must not erase the clone it is
    // running on.
    for (auto& [name, ability] : abilityClones)
        ability->Tick(*this, dt);
}

void kaRenderableUnit::TryAutoAbilities(float dt) {
    const clClientHandler* session = g_main ? g_main->GetClientHandler() : nullptr;
    // These tests come before the countdown, so the timer stands still while the unit is not idle
    // and resumes where it stopped.
    if (!session || owner != session->GetLocalSlot() || isStatic || vehicle || state != StateIdle)
        return;
    autoAbilityTimer -= dt;
    if (autoAbilityTimer >= 0)
        return;
    // The overshoot is dropped: with a period of 2 s, a timer of 0.1 and a dt of 0.3, it reaches
    // -0.2 and restarts at 2. The restart precedes the autoAbilities test, so switching the flag
    // on waits for the current period to run out.
    autoAbilityTimer = autoAbilityPeriod;
    if (!autoAbilities)
        return;
    // The decrement inside the test keeps the unsigned index from wrapping: three names give 2, 1,
    // 0 and an empty list gives no pass. The first success returns, so at most one ability is used
    // per period.
    for (uint32_t i = abilityNames.GetCount(); i-- > 0;) {
        wkClientUnitAbility* ability = FindAbility(abilityNames[i]);
        if (ability && ability->TryAutoUse(*this))
            return;
    }
}

bool kaRenderableUnit::RequestAbility(const std::string& name, uint32_t targetId, UnitCell point,
                                      bool automatic) {
    // Only sends the request, with ids instead of pointers; the clone is const here and is started
    // separately through StartAbility.
    const wkClientUnitAbility* ability = FindAbility(name);
    return ability && ability->SendUseRequest(automatic, id, targetId, point);
}
