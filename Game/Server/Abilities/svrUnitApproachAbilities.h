// The abilities that send their user to one target unit and leave the act itself to the command queued
// behind the walk: afflict, set alight, coerce, cure, heal, rob, build. Their Start checks the target and
// replaces the user's queue; the command starts the timers when its effect happens, so until then the
// ability stays ready and a second use replaces the chain. A use without a target does nothing.
#pragma once

#include "Game/Server/Abilities/svrUnitAbilityKind.h"

class svrUnitAfflictionAbility final
    : public svrUnitSeekingAbilityKind<svrUnitAfflictionAbility, 28, svrAbilityTargeting::HostileCandidate> {
public:
    using svrUnitSeekingAbilityKind::svrUnitSeekingAbilityKind;
    bool Start() override;
};

class svrUnitBurningTouchAbility final
    : public svrUnitSeekingAbilityKind<svrUnitBurningTouchAbility, 17,
                                       svrAbilityTargeting::BurningTouchCandidate> {
public:
    using svrUnitSeekingAbilityKind::svrUnitSeekingAbilityKind;
    bool Start() override;
};

// Coerced soldiers change sides for the active time; its end gives every one of them back. The coercion
// command lists them in the user's units inside, two entries each: the former owner's player id, then
// the unit id. The entries stay, so a later end gives the same units back again.
class svrUnitCoercionAbility final
    : public svrUnitSeekingAbilityKind<svrUnitCoercionAbility, 31, svrAbilityTargeting::CoercionCandidate> {
public:
    using svrUnitSeekingAbilityKind::svrUnitSeekingAbilityKind;
    bool Start() override;
    void Stop() override;
};

class svrUnitDetoxCommand;
class svrUnitDivineHealCommand;

// The cures: the user walks up to a friend below its hit points, and the command that `Command` names
// decides what it cures (poison under the ability name "Detox", disease under any other, or fire).
template <typename Self, uint32_t TypeId, svrAbilityTargeting::CandidateTest Test, typename Command>
class svrUnitCureAbilityKind : public svrUnitSeekingAbilityKind<Self, TypeId, Test> {
public:
    bool Start() override;

protected:
    using svrUnitSeekingAbilityKind<Self, TypeId, Test>::svrUnitSeekingAbilityKind;
};

class svrUnitCureDiseaseAbility final
    : public svrUnitCureAbilityKind<svrUnitCureDiseaseAbility, 37,
                                    svrAbilityTargeting::DiseasedFriendCandidate, svrUnitDetoxCommand> {
public:
    using svrUnitCureAbilityKind::svrUnitCureAbilityKind;
};

class svrUnitDetoxAbility final
    : public svrUnitCureAbilityKind<svrUnitDetoxAbility, 19, svrAbilityTargeting::PoisonedFriendCandidate,
                                    svrUnitDetoxCommand> {
public:
    using svrUnitCureAbilityKind::svrUnitCureAbilityKind;
};

class svrUnitDivineHealAbility final
    : public svrUnitCureAbilityKind<svrUnitDivineHealAbility, 22, svrAbilityTargeting::BurningFriendCandidate,
                                    svrUnitDivineHealCommand> {
public:
    using svrUnitCureAbilityKind::svrUnitCureAbilityKind;
};

// The healer is not sent ahead: the heal command walks it up to its patient itself.
class svrUnitHealAbility final
    : public svrUnitSeekingAbilityKind<svrUnitHealAbility, 5, svrAbilityTargeting::WoundedFriendCandidate> {
public:
    svrUnitHealAbility(wkServerAbilitiesManager* manager, const Xml::Element& ability);
    bool Start() override;

    float hp = 0.2f;  // hit points per pulse of the heal command
    float time = 200; // milliseconds between two pulses
};

// A robbery of a good side's building; it lasts the ability's active time.
class svrUnitHeistAbility final : public svrUnitAbilityKind<svrUnitHeistAbility, 15> {
public:
    svrUnitHeistAbility(wkServerAbilitiesManager* manager, const Xml::Element& ability);
    bool Start() override;

    float money = 3000; // the most that one robbery takes
    float chance = 50;  // percent of robberies that succeed
};

// The user buys a neutral object as its side's first upgrade of it, or enters one of its own player's.
// The enter command never starts the timers, so Build stays ready and fires no ability-used event.
class svrUnitBuildAbility final : public svrUnitAbilityKind<svrUnitBuildAbility, 47> {
public:
    using svrUnitAbilityKind::svrUnitAbilityKind;
    bool Start() override;
};
