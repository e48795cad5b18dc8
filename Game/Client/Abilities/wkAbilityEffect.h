// One visual effect of a client ability: a named engine effect that plays on the unit using the
// ability, on its target, at the user's position or at the target cell, when the ability starts, when it
// is started again while active, or when it stops. Conditions on the units involved (their side, whether
// they are the local player's) let one ability show different effects to friend and foe.
//
//     <effect name="HealGlow" type="targetunit" onstart="1" onstop="1">
//         <condition type="unitside" checkunit="target" side="good"/>
//     </effect>
//
// An effect flagged both onstart and onstop lasts while the ability runs: the stop ends the effects of
// its name on the unit it was attached to. Main thread only.
#pragma once

#include "Engine/Api/wkGeometry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class kaRenderableUnit;

namespace Xml {
class Element;
}

// Where an effect plays.
enum class AbilityEffectKind : uint32_t { SourceUnit = 0, SourcePoint = 1, TargetUnit = 2, TargetPoint = 3 };

// When an effect plays; bits.
enum AbilityEffectFlags : uint32_t {
    EffectOnStart = 1,
    EffectOnStop = 2,
    EffectOnStartWhenActive = 4,
};

// A test on the units of one use. A missing unit under test fails every condition.
class wkAbilityEffectCondition {
public:
    virtual ~wkAbilityEffectCondition() = default;
    virtual bool Test(const kaRenderableUnit* source, const kaRenderableUnit* target, UnitCell cell,
                      uint32_t targetKind) const = 0;
    virtual std::unique_ptr<wkAbilityEffectCondition> Clone() const = 0;

protected:
    // The "not" and "checkunit" attributes that every condition has.
    explicit wkAbilityEffectCondition(const Xml::Element& element);
    const kaRenderableUnit* UnitUnderTest(const kaRenderableUnit* source,
                                          const kaRenderableUnit* target) const {
        return checkTarget ? target : source;
    }
    bool Answer(bool holds) const { return negate ? !holds : holds; }

    bool negate = false;
    bool checkTarget = false;
};

// "unitside": the unit's side is the given one (0 neutral, 1 good, 2 evil, 3 undefined).
class wkAbilityEffectConditionSide final : public wkAbilityEffectCondition {
public:
    explicit wkAbilityEffectConditionSide(const Xml::Element& element);
    bool Test(const kaRenderableUnit* source, const kaRenderableUnit* target, UnitCell cell,
              uint32_t targetKind) const override;
    std::unique_ptr<wkAbilityEffectCondition> Clone() const override;

    uint8_t side = 0;
};

// "localplayerunit": the unit belongs to the local player's slot.
class wkAbilityEffectConditionLocalPlayer final : public wkAbilityEffectCondition {
public:
    explicit wkAbilityEffectConditionLocalPlayer(const Xml::Element& element);
    bool Test(const kaRenderableUnit* source, const kaRenderableUnit* target, UnitCell cell,
              uint32_t targetKind) const override;
    std::unique_ptr<wkAbilityEffectCondition> Clone() const override;
};

// The condition of that type read from the element; null for a type that is neither of the two.
std::unique_ptr<wkAbilityEffectCondition> CreateEffectCondition(const Xml::Element& element,
                                                                const std::string& type);

class wkAbilityEffect {
public:
    explicit wkAbilityEffect(const Xml::Element& element);
    // Copies the fields and clones each condition.
    wkAbilityEffect(const wkAbilityEffect& other);
    wkAbilityEffect& operator=(const wkAbilityEffect& other);
    wkAbilityEffect(wkAbilityEffect&&) = default;
    wkAbilityEffect& operator=(wkAbilityEffect&&) = default;

    // Plays the effect for one use; false when it did not play. `targetKind` is the ability's.
    bool Play(kaRenderableUnit* source, kaRenderableUnit* target, UnitCell cell, uint32_t targetKind) const;
    // At the ability's stop: a stop-only effect plays, a lasting one ends; false when it did nothing.
    bool OnStop(kaRenderableUnit* source, kaRenderableUnit* target, UnitCell cell, uint32_t targetKind) const;
    // Every condition is tested, also after one failed; true for none.
    bool ConditionsHold(const kaRenderableUnit* source, const kaRenderableUnit* target, UnitCell cell,
                        uint32_t targetKind) const;

    bool Has(uint32_t flag) const { return (flags & flag) != 0; }

    std::string name;
    AbilityEffectKind kind = AbilityEffectKind::SourceUnit;
    uint32_t flags = 0;
    wkPoint3 adjust{0, 0, 0}; // world units added to a point effect's place
    std::vector<std::unique_ptr<wkAbilityEffectCondition>> conditions;

private:
    bool PlayAttached(kaRenderableUnit& unit, bool reuseLive) const;
    bool PlayAt(const wkPoint3& position) const;
    bool PlayAtTargetCell(const kaRenderableUnit* target, UnitCell cell, uint32_t targetKind) const;
};
