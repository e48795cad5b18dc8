/*
 * Runs the client side of one ability: it reads animation, effects and target filter from the
 * "client" element, then follows the ability's state and two timers. Start and Sync make it active
 * and set the timers, Tick counts them down and moves the state on, and Stop ends effects and
 * animation. Each plays the matching effects and then calls a virtual hook, such as OnStart, that
 * derived kinds can override. TryAutoUse only asks the session for a use and does not change the
 * state itself. SendUseRequest passes a use on to the network client.
 */
#include "Game/Client/Abilities/wkClientUnitAbility.h"

#include "Engine/Api/wkIMap.h"
#include "Engine/Api/wkIWorld.h"
#include "Game/Client/Abilities/wkAbilityText.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/App/clMain.h"
#include "Game/Client/Net/clClientNet.h"
#include "Game/Client/Session/clClientHandler.h"
#include "Game/Client/UI/Core/GameUI.h"
#include "Game/Client/Units/kaRenderableUnit.h"
#include "Game/Common/Util/kaFloatToInt.h"

#include "Stockpile/Log.h"
#include "Stockpile/Xml.h"

#include <algorithm>

namespace {

// The word must be lower case, because ReadAnimation lower-cases the file's text before it
// compares.
struct AnimationWord {
    const char* word;
    AbilityAnimationKind kind;
};

constexpr AnimationWord kAnimationWords[] = {
    {"single", AbilityAnimationKind::Single},
    {"continuous", AbilityAnimationKind::Continuous},
    {"none", AbilityAnimationKind::None},
};

} // namespace

wkClientUnitAbility::wkClientUnitAbility(const Xml::Element& ability) : wkCommonUnitAbility(ability) {
    const Xml::Element client = ability.Child("client");
    // Without a "client" element every client field keeps its default.
    if (!client)
        return;
    if (const Xml::Element animation = client.Child("animation"))
        ReadAnimation(animation);
    if (const Xml::Element start = client.Child("autostart"))
        autostart = start.Attr<int>("enabled", 0) != 0;
    if (const Xml::Element compare = client.Child("comparefunc"))
        ReadCompareFunction(compare);
    ReadEffects(client);
}

void wkClientUnitAbility::ReadCompareFunction(const Xml::Element& compare) {
    if (!compare.Has("client"))
        return;
    const auto filter = compare.Attr<std::string>("client");
    if (!FindCompareFunctionId(filter, compareFunctionId)) {
        SC_LOG(app, Warning) << "wkClientUnitAbility: "
                             << "Unknown units compare function specified: '" << filter
                             << "', ignoring (using 'null' function).";
    }
}

void wkClientUnitAbility::ReadEffects(const Xml::Element& client) {
    for (const Xml::Element effect : client.Children("effect")) {
        try {
            // A negative index from PushBack and a failed allocation both end in the warning
            // below. The loop then goes on, so one bad effect does not cost the others.
            if (effects.PushBack(wkAbilityEffect(effect)) >= 0)
                continue;
        } catch (const std::bad_alloc&) {
        }
        SC_LOG(app, Warning) << "wkClientUnitAbility: "
                             << "Failed to add ability effect.";
    }
}

void wkClientUnitAbility::ReadAnimation(const Xml::Element& animation) {
    if (animation.Has("type")) {
        const std::string type = wkAbilityText::AsciiLower(animation.Attr<std::string>("type"));
        const auto* found = std::find_if(std::begin(kAnimationWords), std::end(kAnimationWords),
                                         [&](const AnimationWord& entry) { return type == entry.word; });
        if (found != std::end(kAnimationWords))
            animationKind = found->kind;
        else
            SC_LOG(app, Warning) << "wkClientUnitAbility: "
                                 << "Unknown animation type specified: '" << type
                                 << "', ignoring (using 'none').";
    }
    // Read whether or not the type was known; PlayAnimation needs both a name and a kind other
    // than None.
    if (animation.Has("name"))
        animationName = animation.Attr<std::string>("name");
}

std::unique_ptr<wkClientUnitAbility> wkClientUnitAbility::Clone() const {
    return CloneAs(*this);
}

namespace {

// In this state Sync, Stop and Tick do nothing, and Start plays only the animation.
constexpr uint32_t kInert = 0;
constexpr uint32_t kReady = static_cast<uint32_t>(AbilityState::Ready);
constexpr uint32_t kActive = static_cast<uint32_t>(AbilityState::Active);
constexpr uint32_t kActiveTimeOver = static_cast<uint32_t>(AbilityState::ActiveTimeOver);
// The cooldown bar's full length, and where the event's word keeps the value and the slot.
constexpr float kCooldownScale = 1000.0f;
constexpr uint32_t kValueShift = 24;
constexpr uint32_t kSlotShift = 16;
constexpr uint32_t kByteMask = 0xFF;

} // namespace

void wkClientUnitAbility::PlayAnimation(kaRenderableUnit& unit) const {
    if (animationKind != AbilityAnimationKind::None && !animationName.empty())
        unit.PlayAbilityAnimation(animationName, static_cast<uint32_t>(animationKind));
}

bool wkClientUnitAbility::Start(kaRenderableUnit& unit, kaRenderableUnit* target, UnitCell cell) {
    // Comes before the state tests, so the animation also plays for an inert ability and for a
    // start while active.
    PlayAnimation(unit);
    if (state == kInert)
        return false;
    // A start while active leaves both timers running as they are and plays only the effects
    // flagged for this case.
    if (state == kActive) {
        PlayStartWhenActiveEffects(unit, target, cell);
        return OnStartWhenActive(unit, target, cell);
    }
    // Reached from any other state, also from ActiveTimeOver: the cooldown is not tested here, and
    // both timers begin again in full.
    activeLeft = acttime;
    cooldownLeft = cooltime;
    state = kActive;
    PlayStartEffects(unit, target, cell);
    return OnStart(unit, target, cell);
}

bool wkClientUnitAbility::Sync(kaRenderableUnit& unit, float active, float cooldown, kaRenderableUnit* target,
                               UnitCell cell, bool finished) {
    if (state == kInert)
        return false;
    // The times are the caller's, not the catalogue's, and negative ones become 0.
    activeLeft = active < 0 ? 0 : active;
    cooldownLeft = cooldown < 0 ? 0 : cooldown;
    // The active time is already over, so no animation, effect or hook runs; Tick then only has
    // the cooldown to count down.
    if (finished) {
        state = kActiveTimeOver;
        return true;
    }
    state = kActive;
    PlayAnimation(unit);
    PlayStartEffects(unit, target, cell);
    return OnSync(unit, target, cell);
}

bool wkClientUnitAbility::Stop(kaRenderableUnit& unit, kaRenderableUnit* target, UnitCell cell) {
    if (state == kInert)
        return false;
    // Stop changes neither the state nor the timers; Tick moves those on.
    PlayStopEffects(unit, target, cell);
    const uint32_t unitState = unit.GetState();
    // Only a continuous animation has to be ended by hand. A walking or running unit is left
    // alone, so that idling does not replace its movement.
    if (animationKind == AbilityAnimationKind::Continuous && unitState != StateWalking &&
        unitState != StateRunning)
        unit.ResumeIdleAnimation();
    return OnStop(unit, target, cell);
}

// Each test comes before its subtraction, so a state changes one frame after its timer crossed 0.
void wkClientUnitAbility::Tick(kaRenderableUnit& unit, float dt) {
    if (state == kInert || state == kReady)
        return;
    // With 0.25 left and frames of 0.1 the timer goes 0.15, 0.05, -0.05, and the fourth frame sets
    // Ready. This test comes first, so when both timers have run out the state goes straight to
    // Ready and skips ActiveTimeOver.
    if (cooldownLeft > 0)
        cooldownLeft -= dt;
    else
        state = kReady;
    // Also runs in the frame that sets Ready. That is the last event of the cooldown, as later
    // frames return at the top, and it shows the bar as full.
    PostCooldownEvent(unit);
    if (activeLeft > 0)
        activeLeft -= dt;
    else if (state == kActive)
        state = kActiveTimeOver;
    // Tested again because the lines above may have changed the state; the hook does not run in
    // the frame that ends the active time.
    if (state == kActive)
        OnActiveTick(unit, dt);
}

void wkClientUnitAbility::PostCooldownEvent(const kaRenderableUnit& unit) const {
    const int32_t slot = unit.abilityNames.IndexOf(name);
    WK_UI::GameUI* ui = g_main ? g_main->GetGameUI() : nullptr;
    // An ability that is not in the unit's list has no slot to show, and without a game UI there
    // is nobody to tell.
    if (slot < 0 || !ui)
        return;
    // Tick can leave the timer below 0, which would push the progress above 1000. With a cooltime
    // of 20 and 5 left, the progress is (1 - 0.25) * 1000 = 750.
    const float cooldown = cooldownLeft > 0 ? cooldownLeft : 0;
    const uint16_t progress =
        cooltime != 0
            ? static_cast<uint16_t>(kaFloatToInt<int32_t>((1 - cooldown / cooltime) * kCooldownScale))
            : 0;
    // Value in the top byte, slot in the next, progress in the low 16 bits. Value 5, slot 2 and
    // progress 750 give 0x050202EE. The masks keep a large value or slot out of its neighbour's
    // bits.
    const uint32_t word = (value & kByteMask) << kValueShift |
                          (static_cast<uint32_t>(slot) & kByteMask) << kSlotShift | progress;
    ui->PostMessage(WK_UI::Message(WK_UI::kGameAbilityCooldown, -1, 0, static_cast<int32_t>(word),
                                   static_cast<int32_t>(unit.GetId())));
}

bool wkClientUnitAbility::SendUseRequest(bool automatic, uint32_t unitId, uint32_t targetId,
                                         UnitCell cell) const {
    const clClientHandler* session = g_main ? g_main->GetClientHandler() : nullptr;
    clClientNet* net = session ? session->GetRequestClient() : nullptr;
    if (!net)
        return false;
    const uint8_t flag = automatic ? 1 : 0;
    // The target kind decides which argument is sent: the target id only for Unit, the cell only
    // for Point.
    switch (static_cast<AbilityTarget>(targetKind)) {
    case AbilityTarget::None:
        return net->SendUseAbility(unitId, name, flag);
    case AbilityTarget::Unit:
        return net->SendUseAbilityOnUnit(unitId, name, flag, targetId);
    case AbilityTarget::Point:
        return net->SendUseAbilityAtPoint(unitId, name, flag, {cell.x, cell.y});
    }
    return false;
}

bool wkClientUnitAbility::PlayFlagged(uint32_t flag, kaRenderableUnit& unit, kaRenderableUnit* target,
                                      UnitCell cell) {
    bool played = false;
    // Play stands to the left of ||, so every flagged effect plays even after one has succeeded.
    for (uint32_t i = 0; i < effects.GetCount(); ++i)
        if (effects[i].Has(flag))
            played = effects[i].Play(&unit, target, cell, targetKind) || played;
    return played;
}

bool wkClientUnitAbility::PlayStartEffects(kaRenderableUnit& unit, kaRenderableUnit* target, UnitCell cell) {
    return PlayFlagged(EffectOnStart, unit, target, cell);
}

bool wkClientUnitAbility::PlayStartWhenActiveEffects(kaRenderableUnit& unit, kaRenderableUnit* target,
                                                     UnitCell cell) {
    return PlayFlagged(EffectOnStartWhenActive, unit, target, cell);
}

bool wkClientUnitAbility::PlayStopEffects(kaRenderableUnit& unit, kaRenderableUnit* target, UnitCell cell) {
    bool any = false;
    // Does not use PlayFlagged, because an effect flagged for both start and stop must end here
    // and not play again. Each effect checks its own flags in OnStop.
    for (uint32_t i = 0; i < effects.GetCount(); ++i)
        any = effects[i].OnStop(&unit, target, cell, targetKind) || any;
    return any;
}

// The result tells whether a search could be made, not whether it found a unit: with a map and no
// match it is true and found is null.
bool wkClientUnitAbility::FindFilteredUnit(kaRenderableUnit& unit, kaRenderableUnit*& found) const {
    found = nullptr;
    clClientHandler* session = g_main ? g_main->GetClientHandler() : nullptr;
    wkIWorld* world = session ? session->GetMap() : nullptr;
    wkIMap* map = world ? world->GetMap() : nullptr;
    if (!map)
        return false;
    const wkUnitsCompareFunction compare = GetCompareFunction();
    const auto filter = [&](wkIMapUnit& asker, wkIMapUnit& candidate, float distance) {
        const auto* source = dynamic_cast<const kaRenderableUnit*>(&asker);
        const auto* other = dynamic_cast<const kaRenderableUnit*>(&candidate);
        // The compare function takes two kaRenderableUnit, so any other pair is answered with true
        // before it is called.
        return !source || !other || compare(*source, *other, distance);
    };
    found = dynamic_cast<kaRenderableUnit*>(map->FindNearUnit(unit, filter));
    return true;
}

bool wkClientUnitAbility::FindFilteredId(kaRenderableUnit& unit, uint32_t& targetId) const {
    kaRenderableUnit* found = nullptr;
    if (!FindFilteredUnit(unit, found))
        return false;
    // When nothing matches, targetId keeps the caller's value although the result is true, so the
    // caller should set it beforehand.
    if (found)
        targetId = found->GetId();
    return true;
}

bool wkClientUnitAbility::FindManualTarget(kaRenderableUnit&, uint32_t&) {
    return false;
}

bool wkClientUnitAbility::FindAutoTarget(kaRenderableUnit& unit, kaRenderableUnit*& target) {
    // The result can be ignored because target is set to null first; TryAutoUse then decides
    // whether the ability can do without one.
    FindFilteredUnit(unit, target);
    return true;
}

bool wkClientUnitAbility::TryAutoUse(kaRenderableUnit& unit) {
    if (!autostart || state != kReady)
        return false;
    kaRenderableUnit* target = nullptr;
    if (!FindAutoTarget(unit, target))
        return false;
    // Only an ability that targets units needs one; the other kinds go on with kNoId.
    if (targetKind == static_cast<uint32_t>(AbilityTarget::Unit) && !target)
        return false;
    clClientHandler* session = g_main ? g_main->GetClientHandler() : nullptr;
    if (!session)
        return false;
    const UnitCell own = unit.GetCell();
    const uint32_t targetId = target ? target->GetId() : kaBaseUnit::kNoId;
    // The state stays Ready after the request, so another call may ask again until Start or Sync
    // makes the ability active.
    return session->RequestUseAbility(name, targetId, {own.x, own.y}, 1, static_cast<int32_t>(unit.GetId()));
}

// The default hooks below answer true, which Start, Stop and Sync return as their own result.
bool wkClientUnitAbility::OnStart(kaRenderableUnit&, kaRenderableUnit*, UnitCell) {
    return true;
}

bool wkClientUnitAbility::OnStartWhenActive(kaRenderableUnit&, kaRenderableUnit*, UnitCell) {
    return true;
}

bool wkClientUnitAbility::OnStop(kaRenderableUnit&, kaRenderableUnit*, UnitCell) {
    return true;
}

bool wkClientUnitAbility::OnSync(kaRenderableUnit&, kaRenderableUnit*, UnitCell) {
    return true;
}

// Called by Tick once per frame while the ability is active; the base class has nothing to do
// then.
void wkClientUnitAbility::OnActiveTick(kaRenderableUnit&, float) {}
