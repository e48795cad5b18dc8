#include "Game/Client/Abilities/wkClientUnitAbility.h"

#include "Game/Client/App/WinMain.h"
#include "Game/Client/App/clMain.h"
#include "Game/Client/Net/clClientNet.h"
#include "Game/Client/Net/clConnectionManager.h"
#include "Game/Client/UI/Core/GameUI.h"
#include "Game/Client/Units/kaRenderableUnit.h"
#include "Game/Common/Util/kaFloatToInt.h"

#include "Stockpile/Log.h"
#include "Stockpile/Xml.h"

#include <algorithm>

namespace {

struct AnimationWord {
    const char* word;
    AbilityAnimationKind kind;
};

constexpr AnimationWord kAnimationWords[] = {
    {"single", AbilityAnimationKind::Single},
    {"continuous", AbilityAnimationKind::Continuous},
    {"none", AbilityAnimationKind::None},
};

std::string AsciiLower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return text;
}

} // namespace

wkClientUnitAbility::wkClientUnitAbility(const Xml::Element& ability) : wkCommonUnitAbility(ability) {
    const Xml::Element client = ability.Child("client");
    if (!client)
        return;
    if (const Xml::Element animation = client.Child("animation"))
        ReadAnimation(animation);
    if (const Xml::Element start = client.Child("autostart"))
        autostart = start.Attr<int>("enabled", 0) != 0;
}

void wkClientUnitAbility::ReadAnimation(const Xml::Element& animation) {
    if (animation.Has("type")) {
        const std::string type = AsciiLower(animation.Attr<std::string>("type"));
        const auto* found = std::find_if(std::begin(kAnimationWords), std::end(kAnimationWords),
                                         [&](const AnimationWord& entry) { return type == entry.word; });
        if (found != std::end(kAnimationWords))
            animationKind = found->kind;
        else
            SC_LOG(app, Warning) << "wkClientUnitAbility: "
                                 << "Unknown animation type specified: '" << type
                                 << "', ignoring (using 'none').";
    }
    if (animation.Has("name"))
        animationName = animation.Attr<std::string>("name");
}

std::unique_ptr<wkClientUnitAbility> wkClientUnitAbility::Clone() const {
    return std::make_unique<wkClientUnitAbility>(*this);
}

namespace {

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
    PlayAnimation(unit);
    if (state == kInert)
        return false;
    if (state == kActive)
        return OnStartWhenActive(unit, target, cell);
    activeLeft = acttime;
    cooldownLeft = cooltime;
    state = kActive;
    return OnStart(unit, target, cell);
}

bool wkClientUnitAbility::Sync(kaRenderableUnit& unit, float active, float cooldown, kaRenderableUnit* target,
                               UnitCell cell, bool finished) {
    if (state == kInert)
        return false;
    activeLeft = active < 0 ? 0 : active;
    cooldownLeft = cooldown < 0 ? 0 : cooldown;
    if (finished) {
        state = kActiveTimeOver;
        return true;
    }
    state = kActive;
    PlayAnimation(unit);
    return OnSync(unit, target, cell);
}

bool wkClientUnitAbility::Stop(kaRenderableUnit& unit, kaRenderableUnit* target, UnitCell cell) {
    if (state == kInert)
        return false;
    const uint32_t unitState = unit.GetState();
    if (animationKind == AbilityAnimationKind::Continuous && unitState != StateWalking &&
        unitState != StateRunning)
        unit.ResumeIdleAnimation();
    return OnStop(unit, target, cell);
}

// Each test comes before its subtraction, so a state changes one frame after its timer crossed 0.
void wkClientUnitAbility::Tick(kaRenderableUnit& unit, float dt) {
    if (state == kInert || state == kReady)
        return;
    if (cooldownLeft > 0)
        cooldownLeft -= dt;
    else
        state = kReady;
    PostCooldownEvent(unit);
    if (activeLeft > 0)
        activeLeft -= dt;
    else if (state == kActive)
        state = kActiveTimeOver;
    if (state == kActive)
        OnActiveTick(unit, dt);
}

void wkClientUnitAbility::PostCooldownEvent(const kaRenderableUnit& unit) const {
    const int32_t slot = unit.abilityNames.IndexOf(name);
    WK_UI::GameUI* ui = g_main ? g_main->GetGameUI() : nullptr;
    if (slot < 0 || !ui)
        return;
    const float cooldown = cooldownLeft > 0 ? cooldownLeft : 0;
    const uint16_t progress =
        cooltime != 0
            ? static_cast<uint16_t>(kaFloatToInt<int32_t>((1 - cooldown / cooltime) * kCooldownScale))
            : 0;
    const uint32_t word = (value & kByteMask) << kValueShift |
                          (static_cast<uint32_t>(slot) & kByteMask) << kSlotShift | progress;
    ui->PostMessage(WK_UI::Message(WK_UI::kGameAbilityCooldown, -1, 0, static_cast<int32_t>(word),
                                   static_cast<int32_t>(unit.GetId())));
}

bool wkClientUnitAbility::SendUseRequest(bool automatic, uint32_t unitId, uint32_t targetId,
                                         UnitCell cell) const {
    clConnectionManager* connections = g_main ? g_main->GetConnectionManager() : nullptr;
    clClientNet* net = connections ? connections->GetNetworkClient() : nullptr;
    if (!net)
        return false;
    const uint8_t flag = automatic ? 1 : 0;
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

bool wkClientUnitAbility::FindManualTarget(kaRenderableUnit&, uint32_t&) {
    return false;
}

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

void wkClientUnitAbility::OnActiveTick(kaRenderableUnit&, float) {}
