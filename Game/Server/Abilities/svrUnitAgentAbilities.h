// The abilities of agents, which do their work through the command queued behind a walk to the target:
// a thief picks a good unit's pocket, a saboteur wrecks a building, a poisoner touches an enemy, a
// possessor takes one over, a recruiter wins a unit for its side, and a builder walks to a cell to mount
// a turret there. The commands start the timers when the work is done.
#pragma once

#include "Game/Server/Abilities/svrUnitAbilityKind.h"

#include <string>

// Hidden from the start of the walk; only a good unit with spirit can be robbed.
class svrUnitPickpocketAbility final : public svrUnitAbilityKind<svrUnitPickpocketAbility, 14> {
public:
    svrUnitPickpocketAbility(wkServerAbilitiesManager* manager, const Xml::Element& ability);
    bool Start() override;

    float money = 300; // the most that one theft takes
};

// The saboteur pays with its life.
class svrUnitSabotageAbility final : public svrUnitAbilityKind<svrUnitSabotageAbility, 13> {
public:
    svrUnitSabotageAbility(wkServerAbilitiesManager* manager, const Xml::Element& ability);
    bool Start() override;

    float damage = 400; // hit points the building loses
};

// Hostile, and not poisoned already.
bool PoisonCandidate(const kaServerUnit& owner, const kaServerUnit& candidate, float distance);

// The touch puts the influence of the ability's name on the target. A use on a unit that cannot be
// touched counts as done although nothing happens.
class svrUnitPoisonAbility final
    : public svrUnitSeekingAbilityKind<svrUnitPoisonAbility, 21, PoisonCandidate> {
public:
    using svrUnitSeekingAbilityKind::svrUnitSeekingAbilityKind;
    bool Start() override;
};

class svrUnitPossesionAbility final
    : public svrUnitSeekingAbilityKind<svrUnitPossesionAbility, 27, svrAbilityTargeting::HostileCandidate> {
public:
    using svrUnitSeekingAbilityKind::svrUnitSeekingAbilityKind;
    bool Start() override;
};

// The value field counts the recruit orders given. While the user's automatic abilities are on and its
// recruit command runs, up to "canbequeued" orders are only counted: the command takes the next target
// itself.
class svrUnitRecruitAbility final : public svrUnitAbilityKind<svrUnitRecruitAbility, 2> {
public:
    svrUnitRecruitAbility(wkServerAbilitiesManager* manager, const Xml::Element& ability);
    bool Start() override;

    float spirit = 0.2f; // the recruit command's spirit per step
    float time = 200;    // the recruit command's pace

private:
    // Whether a unit of the user's own side may be recruited: the user's spirit must be able to move it.
    bool CanSway(const kaServerUnit& target) const;
    bool OnlyCounts() const;
};

// The builder walks to the target cell and mounts a unit of the turret template there.
class svrUnitMountTurretAbility final : public svrUnitAbilityKind<svrUnitMountTurretAbility, 44> {
public:
    svrUnitMountTurretAbility(wkServerAbilitiesManager* manager, const Xml::Element& ability);
    bool Start() override;

    float price = 0;
    float time = 0; // seconds of building
    std::string turret = "Turret";
};
