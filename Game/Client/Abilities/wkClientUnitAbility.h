// The program's picture of one special ability of one unit: the common part that both deliverables
// read (name, times, target kind), and what the program adds: the animation and the effects that a use
// plays, whether the ability takes part in automatic use, and the filter that chooses its targets. The
// abilities catalogue keeps one prototype per name; each unit owns clones of the prototypes its template
// names. The server alone decides when an ability starts and stops; the clone follows its packets:
//
//     ready (1) --Start--> active (2) --active time over--> over (3) --cooldown over--> ready (1)
//
// Stop plays the stop effects and leaves the state to the timers. The kinds that change more than the
// picture (unit states, fog reveals, the camouflaged look) are in wkClientUnitAbilityKinds.h.
#pragma once

#include "Engine/Api/wkGeometry.h"
#include "Game/Client/Abilities/wkAbilityEffect.h"
#include "Game/Client/Abilities/wkUnitsCompareFunctions.h"
#include "Game/Common/Catalogues/wkCommonUnitAbility.h"
#include "Game/Common/Util/kaArray.h"

#include <cstdint>
#include <memory>
#include <new>
#include <string>

class kaRenderableUnit;

// How a use animates the unit.
enum class AbilityAnimationKind : uint32_t { None = 0, Single = 1, Continuous = 2 };

class wkClientUnitAbility : public wkCommonUnitAbility {
public:
    // The type id of the plain class, "Dummy".
    static constexpr uint32_t kTypeId = 1;

    // Reads the common attributes of the "ability" element and its "client" child, when there is one.
    explicit wkClientUnitAbility(const Xml::Element& ability);
    wkClientUnitAbility(const wkClientUnitAbility& other) = default;

    uint32_t GetTypeId() const override { return kTypeId; }
    // A deep copy of the same class.
    virtual std::unique_ptr<wkClientUnitAbility> Clone() const;

    // The server's start, state and stop packets. Each answers false while the ability is inert
    // (state 0), and otherwise what the class's hook answers.
    bool Start(kaRenderableUnit& unit, kaRenderableUnit* target, UnitCell cell);
    // Times in seconds; a negative one counts as 0.
    bool Sync(kaRenderableUnit& unit, float activeLeft, float cooldownLeft, kaRenderableUnit* target,
              UnitCell cell, bool finished);
    // Leaves the state as it is: the timers run on.
    bool Stop(kaRenderableUnit& unit, kaRenderableUnit* target, UnitCell cell);
    // Once a frame: the cooldown and the active time run down, and end the states they hold.
    void Tick(kaRenderableUnit& unit, float dt);

    // The cooldown of the ability's button for the unit that the interface shows: progress from 0 (just
    // used) to 1000 (ready), the slot and the value. Nothing when the unit does not list the ability.
    void PostCooldownEvent(const kaRenderableUnit& unit) const;

    // The use request to the server, by the ability's target kind; false without a connection, or for
    // a target kind that no request carries.
    bool SendUseRequest(bool automatic, uint32_t unitId, uint32_t targetId, UnitCell cell) const;
    // An automatic use when the ability takes part in it, is ready and finds a target: the request
    // names the unit's own cell. True when a request went out.
    bool TryAutoUse(kaRenderableUnit& unit);

    // A target of the ability's own choosing when the player uses it; false: the player must choose.
    virtual bool FindManualTarget(kaRenderableUnit& unit, uint32_t& targetId);
    // The nearest unit that the ability's filter lets through, or null; false without a map.
    virtual bool FindAutoTarget(kaRenderableUnit& unit, kaRenderableUnit*& target);
    wkUnitsCompareFunction GetCompareFunction() const { return GetCompareFunctionById(compareFunctionId); }

    uint32_t compareFunctionId = CompareNull;
    AbilityAnimationKind animationKind = AbilityAnimationKind::None;
    std::string animationName;
    bool autostart = false;
    // In file order.
    kaArray<wkAbilityEffect> effects;

protected:
    // A copy made with the kind's copy constructor; null when memory runs out.
    template <typename Kind>
    static std::unique_ptr<wkClientUnitAbility> CloneAs(const Kind& kind) {
        try {
            return std::make_unique<Kind>(kind);
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
    }

    // The effects of each moment of a use; each answers whether any of them played or did something.
    bool PlayStartEffects(kaRenderableUnit& unit, kaRenderableUnit* target, UnitCell cell);
    bool PlayStartWhenActiveEffects(kaRenderableUnit& unit, kaRenderableUnit* target, UnitCell cell);
    bool PlayStopEffects(kaRenderableUnit& unit, kaRenderableUnit* target, UnitCell cell);
    // The nearest unit around `unit` that the filter lets through, or null; false without a map.
    bool FindFilteredUnit(kaRenderableUnit& unit, kaRenderableUnit*& found) const;
    // The same, storing the id of the unit found; the id stays as it was when none fits.
    bool FindFilteredId(kaRenderableUnit& unit, uint32_t& targetId) const;

    // What each ability class adds when the ability starts, starts again while active, stops, is
    // found running by a state packet, and in each frame while it is active.
    virtual bool OnStart(kaRenderableUnit& unit, kaRenderableUnit* target, UnitCell cell);
    virtual bool OnStartWhenActive(kaRenderableUnit& unit, kaRenderableUnit* target, UnitCell cell);
    virtual bool OnStop(kaRenderableUnit& unit, kaRenderableUnit* target, UnitCell cell);
    virtual bool OnSync(kaRenderableUnit& unit, kaRenderableUnit* target, UnitCell cell);
    virtual void OnActiveTick(kaRenderableUnit& unit, float dt);

private:
    void PlayAnimation(kaRenderableUnit& unit) const;
    void ReadAnimation(const Xml::Element& animation);
    void ReadCompareFunction(const Xml::Element& compare);
    void ReadEffects(const Xml::Element& client);
    bool PlayFlagged(uint32_t flag, kaRenderableUnit& unit, kaRenderableUnit* target, UnitCell cell);
};
