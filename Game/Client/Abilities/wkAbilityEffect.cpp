/*
 * Reads one effect and its conditions from XML, then plays or ends it for a use of an ability.
 * Play tests the conditions and goes by kind to PlayAttached for an effect on a unit, or to PlayAt
 * for one at a point. OnStop either plays a stop-only effect through Play or ends a lasting one by
 * name. The methods hold no handle of their own: attached effects are remembered by the unit, and
 * point effects are not remembered. The effect manager and the session are looked up at each use,
 * so a missing one makes the call fail or fall back instead of crashing.
 */
#include "Game/Client/Abilities/wkAbilityEffect.h"

#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIEffectManager.h"
#include "Engine/Api/wkIGraphicsDevice.h"
#include "Engine/Api/wkIMap.h"
#include "Engine/Api/wkIWorld.h"
#include "Game/Client/Abilities/wkAbilityText.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/App/clMain.h"
#include "Game/Client/Session/clClientHandler.h"
#include "Game/Client/Units/kaRenderableUnit.h"
#include "Game/Common/Catalogues/wkCommonUnitAbility.h"
#include "Stockpile/Xml.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr float kCellSize = 10.0f; // world units

// A word of the ability file and its number. The text must be lower case here, because Lookup
// lowers only the text that it searches for.
struct Word {
    const char* text;
    uint32_t value;
};

constexpr Word kKindWords[] = {
    {"sourceunit", static_cast<uint32_t>(AbilityEffectKind::SourceUnit)},
    {"sourcepoint", static_cast<uint32_t>(AbilityEffectKind::SourcePoint)},
    {"targetunit", static_cast<uint32_t>(AbilityEffectKind::TargetUnit)},
    {"targetpoint", static_cast<uint32_t>(AbilityEffectKind::TargetPoint)},
};

constexpr Word kSideWords[] = {{"neutral", 0}, {"good", 1}, {"evil", 2}, {"bad", 2}, {"undefined", 3}};

constexpr Word kFlagAttributes[] = {
    {"onstart", EffectOnStart},
    {"onstartwhenactive", EffectOnStartWhenActive},
    {"onstop", EffectOnStop},
};

// The value of the lower-cased word in the table, or `fallback`.
template <size_t N>
uint32_t Lookup(const Word (&table)[N], const std::string& text, uint32_t fallback) {
    const std::string word = wkAbilityText::AsciiLower(text);
    const auto* found = std::find_if(std::begin(table), std::end(table),
                                     [&](const Word& entry) { return word == entry.text; });
    return found == std::end(table) ? fallback : found->value;
}

// Null while the core or its graphics device does not exist; the callers then report that nothing
// played.
wkIEffectManager* EffectManager() {
    wkIGraphicsDevice* device = g_core ? g_core->GetGraphicsDevice() : nullptr;
    return device ? device->GetEffectManager() : nullptr;
}

clClientHandler* Session() {
    return g_main ? g_main->GetClientHandler() : nullptr;
}

} // namespace

// Any word but "target" selects the source unit, so a condition without a usable "checkunit" tests
// the user of the ability.
wkAbilityEffectCondition::wkAbilityEffectCondition(const Xml::Element& element)
    : negate(element.Attr<int>("not", 0) != 0),
      checkTarget(wkAbilityText::AsciiLower(element.Attr<std::string>("checkunit")) == "target") {}

// An unknown side word counts as 0, neutral.
wkAbilityEffectConditionSide::wkAbilityEffectConditionSide(const Xml::Element& element)
    : wkAbilityEffectCondition(element),
      side(static_cast<uint8_t>(Lookup(kSideWords, element.Attr<std::string>("side"), 0))) {}

bool wkAbilityEffectConditionSide::Test(const kaRenderableUnit* source, const kaRenderableUnit* target,
                                        UnitCell, uint32_t) const {
    const kaRenderableUnit* unit = UnitUnderTest(source, target);
    // The null test stays outside Answer, so "not" cannot turn a missing unit into a pass. With
    // side 1 and "not" set, a unit of side 2 gives false, which Answer turns into true.
    return unit && Answer(unit->GetSide() == side);
}

std::unique_ptr<wkAbilityEffectCondition> wkAbilityEffectConditionSide::Clone() const {
    return std::make_unique<wkAbilityEffectConditionSide>(*this);
}

wkAbilityEffectConditionLocalPlayer::wkAbilityEffectConditionLocalPlayer(const Xml::Element& element)
    : wkAbilityEffectCondition(element) {}

bool wkAbilityEffectConditionLocalPlayer::Test(const kaRenderableUnit* source, const kaRenderableUnit* target,
                                               UnitCell, uint32_t) const {
    const kaRenderableUnit* unit = UnitUnderTest(source, target);
    const clClientHandler* session = Session();
    // A missing session fails the test just as a missing unit does, whatever "not" says.
    return unit && session && Answer(unit->GetOwner() == session->GetLocalSlot());
}

std::unique_ptr<wkAbilityEffectCondition> wkAbilityEffectConditionLocalPlayer::Clone() const {
    return std::make_unique<wkAbilityEffectConditionLocalPlayer>(*this);
}

// The type is compared as written, without lower-casing, unlike the words that go through Lookup:
// "UnitSide" gives null.
std::unique_ptr<wkAbilityEffectCondition> CreateEffectCondition(const Xml::Element& element,
                                                                const std::string& type) {
    if (type == "unitside")
        return std::make_unique<wkAbilityEffectConditionSide>(element);
    if (type == "localplayerunit")
        return std::make_unique<wkAbilityEffectConditionLocalPlayer>(element);
    return nullptr;
}

wkAbilityEffect::wkAbilityEffect(const Xml::Element& element) {
    if (element.Has("name"))
        name = element.Attr<std::string>("name");
    // An unknown or empty type falls back to SourceUnit.
    kind = static_cast<AbilityEffectKind>(Lookup(kKindWords, element.Attr<std::string>("type"),
                                                 static_cast<uint32_t>(AbilityEffectKind::SourceUnit)));
    // The attributes are independent and their bits add up: onstart="1" with onstop="1" gives 1 |
    // 2 = 3, which OnStop treats as a lasting effect.
    for (const Word& flag : kFlagAttributes)
        if (element.Attr<int>(flag.text, 0) != 0)
            flags |= flag.value;
    // Each coordinate left out keeps its default of 0.
    if (const Xml::Element position = element.Child("adjustpos")) {
        adjust.x = position.Attr<float>("x", adjust.x);
        adjust.y = position.Attr<float>("y", adjust.y);
        adjust.z = position.Attr<float>("z", adjust.z);
    }
    for (const Xml::Element condition : element.Children("condition")) {
        if (!condition.Has("type"))
            continue;
        // A type that CreateEffectCondition does not know adds nothing to the list, so the effect
        // is not limited by it.
        if (auto made = CreateEffectCondition(condition, condition.Attr<std::string>("type")))
            conditions.push_back(std::move(made));
    }
}

// The conditions are held by unique_ptr and known only by their base class, so each is copied
// through its virtual Clone.
wkAbilityEffect::wkAbilityEffect(const wkAbilityEffect& other)
    : name(other.name), kind(other.kind), flags(other.flags), adjust(other.adjust) {
    conditions.reserve(other.conditions.size());
    for (const auto& condition : other.conditions)
        conditions.push_back(condition->Clone());
}

wkAbilityEffect& wkAbilityEffect::operator=(const wkAbilityEffect& other) {
    if (this != &other) {
        // The copy is finished before this object is touched, so an exception from a clone leaves
        // it as it was.
        wkAbilityEffect copy(other);
        *this = std::move(copy);
    }
    return *this;
}

bool wkAbilityEffect::ConditionsHold(const kaRenderableUnit* source, const kaRenderableUnit* target,
                                     UnitCell cell, uint32_t targetKind) const {
    bool all = true;
    // Test stands to the left of &&; the other way round, a failed condition would cut off the
    // later ones.
    for (const auto& condition : conditions)
        all = condition->Test(source, target, cell, targetKind) && all;
    return all;
}

bool wkAbilityEffect::Play(kaRenderableUnit* source, kaRenderableUnit* target, UnitCell cell,
                           uint32_t targetKind) const {
    if (name.empty() || !ConditionsHold(source, target, cell, targetKind))
        return false;
    switch (kind) {
    case AbilityEffectKind::SourceUnit:
        // True lets an effect that is still live on the user start again instead of being created
        // anew.
        return source && PlayAttached(*source, true);
    case AbilityEffectKind::SourcePoint: {
        if (!source)
            return false;
        const wkPoint3 at = source->GetEntityPosition();
        return PlayAt({at.x + adjust.x, at.y + adjust.y, at.z + adjust.z});
    }
    case AbilityEffectKind::TargetUnit:
        // False makes each use create a new effect, which replaces the older ones of the name on
        // the target.
        return target && PlayAttached(*target, false);
    case AbilityEffectKind::TargetPoint:
        return PlayAtTargetCell(target, cell, targetKind);
    }
    return true;
}

// A live effect of the name on the unit starts again when `reuseLive`; otherwise a new one replaces
// every remembered effect of the name there.
bool wkAbilityEffect::PlayAttached(kaRenderableUnit& unit, bool reuseLive) const {
    wkIEffectManager* effects = EffectManager();
    if (!effects)
        return false;
    if (reuseLive) {
        // The restart path creates nothing and adds no handle, as the unit already remembers this
        // one.
        const int32_t live = unit.FindEffectByName(name);
        if (live != kNoEffect) {
            effects->Restart(live);
            effects->Start(live);
            return true;
        }
    }
    const int32_t effect = effects->Create(name);
    if (effect < 0)
        return false;
    // A stopped effect that nothing holds would stay in the manager for good.
    if (!effects->Place(effect, EffectOnEntity, unit.GetModel())) {
        effects->Reset(effect);
        return false;
    }
    // The older effects end only once the new one exists and is placed, so a failure up to here
    // leaves them running.
    unit.StopEffectsByName(name);
    if (!effects->Start(effect))
        return false;
    // Added after the stop by name, which would otherwise cover the new effect too. The unit needs
    // this handle for a later reuse or stop.
    unit.AddEffectHandle(effect, name);
    return true;
}

// No handle is kept, so a point effect cannot be ended from here later; OnStop relies on that and
// has nothing to do for point kinds.
bool wkAbilityEffect::PlayAt(const wkPoint3& position) const {
    wkIEffectManager* effects = EffectManager();
    if (!effects)
        return false;
    const int32_t effect = effects->Create(name);
    if (effect < 0 || !effects->Place(effect, EffectAtPoint, position))
        return false;
    return effects->Start(effect);
}

bool wkAbilityEffect::PlayAtTargetCell(const kaRenderableUnit* target, UnitCell cell,
                                       uint32_t targetKind) const {
    // A negative coordinate means that no cell was given. Only an ability that targets units may
    // then use the cell of its target; for other kinds nothing plays.
    if (cell.x < 0 || cell.y < 0) {
        if (targetKind != static_cast<uint32_t>(AbilityTarget::Unit) || !target)
            return false;
        cell = target->GetCell();
    }
    const clClientHandler* session = Session();
    wkIWorld* world = session ? session->GetMap() : nullptr;
    const wkIMap* map = world ? world->GetMap() : nullptr;
    // Without a map the ground counts as height 0, and the effect still plays.
    const float ground = map ? map->GetHeight(cell.x, cell.y) : 0.0f;
    // The cell's y becomes the world's z, and height is the world's y. Cell (3, 5) on ground 2
    // with no adjustment gives (30, 2, 50).
    return PlayAt({cell.x * kCellSize + adjust.x, ground + adjust.y, cell.y * kCellSize + adjust.z});
}

bool wkAbilityEffect::OnStop(kaRenderableUnit* source, kaRenderableUnit* target, UnitCell cell,
                             uint32_t targetKind) const {
    if (!Has(EffectOnStop))
        return false;
    // With the stop flag alone there is nothing to end, so the effect plays now. With both flags
    // the code below ends what the start began.
    if (!Has(EffectOnStart))
        return Play(source, target, cell, targetKind);
    if (name.empty() || !ConditionsHold(source, target, cell, targetKind))
        return false;
    switch (kind) {
    case AbilityEffectKind::SourceUnit:
        if (!source)
            return false;
        source->StopEffectsByName(name);
        return true;
    case AbilityEffectKind::TargetUnit:
        if (!target)
            return false;
        target->StopEffectsByName(name);
        return true;
    case AbilityEffectKind::SourcePoint:
    case AbilityEffectKind::TargetPoint:
        // Point effects have no handle to stop, so this only reports success.
        return true;
    }
    return true;
}
