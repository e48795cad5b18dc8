// The program's picture of one special ability of one unit: the common part that both deliverables
// read (name, times, target kind), and what the program adds: the animation that a use plays, whether
// the ability takes part in automatic use, and the filter that chooses its targets. The abilities
// catalogue keeps one prototype per name; each unit owns clones of the prototypes its template names.
#pragma once

#include "Engine/Api/wkGeometry.h"
#include "Game/Common/Catalogues/wkCommonUnitAbility.h"

#include <cstdint>
#include <memory>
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

    // A target of the ability's own choosing when the player uses it; false: the player must choose.
    virtual bool FindManualTarget(kaRenderableUnit& unit, uint32_t& targetId);

    uint32_t compareFunctionId = 0;
    AbilityAnimationKind animationKind = AbilityAnimationKind::None;
    std::string animationName;
    bool autostart = false;

protected:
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
};
