/*
 * Checks what abilities that work on a chosen target do when the order is refused, and how
 * coercion and recruiting go on after they begin. A refusal is seen from three sides: the message
 * numbers the player receives, the user's command count and whether the ability is still ready.
 * Most tests order through Use; some call the ability directly, to see the result of Start or to
 * skip the approach.
 */
#include "Tests/Game/Server/Abilities/Kinds/AbilityFixture.h"

#include <gtest/gtest.h>

namespace Tests {
namespace {

class Approach : public AbilityFixture {};

struct Untargeted {
    const char* ability;
    const char* user;
    bool evil;
};

// A script may start any ability of a unit without a target: those that need
// one do nothing.
TEST_F(Approach, AnAbilityForATargetStartedWithoutOneDoesNothing) {
    const Untargeted cases[] = {
        {"Affliction", "Overseer", true},
        {"Coercion", "Overseer", true},
        {"CureDisease", "Nurse", false},
        {"Detox", "Nurse", false},
        {"DivineHeal", "Doctor", false},
        {"Heal", "Medic", false},
        {"Heist", "Thief", true},
        {"Pickpocket", "Thief", true},
        {"Sabotage", "Saboteur", true},
        {"Possesion", "EvilSpirit", true},
        {"Recruit", "Preacher", false},
        {"SilentAttack", "Assassin", true},
        {"CryOfDespair", "EvilSpirit", true},
    };
    for (const Untargeted& c : cases) {
        SCOPED_TRACE(c.ability);
        kaServerUnit& user = Place(c.user, c.evil ? *evil : *good, {40, 96});
        // The count is taken before the start, so the check holds even if a newly placed unit
        // already has commands.
        const uint32_t queued = user.GetCommandCount();
        svrUnitBaseAbility& ability = Ability(user, c.ability);
        ability.SetOwner(&user);
        // Start must return false, queue nothing and leave the ability ready, so that a failed
        // start costs the unit nothing.
        ability.SetTargetUnit(nullptr);
        EXPECT_FALSE(ability.Start());
        EXPECT_EQ(user.GetCommandCount(), queued);
        EXPECT_TRUE(ability.IsReady());
    }
}

TEST_F(Approach, AHealerRefusesBuildingsAndTheHaleWithAMessage) {
    kaServerUnit& medic = Place("Medic", *good, {40, 96});
    kaServerUnit& hale = Place("Soldier", *good, {44, 96});
    kaServerUnit& car = Place("WatchCar", *good, {48, 96});
    // With 1 health the car plainly needs healing, so its refusal comes from what it is and not
    // from its condition.
    car.SetHealth(1);
    Use(medic, "Heal", car);
    Use(medic, "Heal", hale);
    // The messages follow the order of use: 63 answers the car, 60 the unhurt soldier.
    EXPECT_EQ(good->Messages(), (std::vector<uint32_t>{63, 60}));
    EXPECT_EQ(medic.GetCommandCount(), 0u);
}

// Buying and entering are played over the wire with the map's own buildings; here the refusal.
TEST_F(Approach, ABuilderTellsItsPlayerThatNoBuildingCanBeMadeOfAUnit) {
    kaServerUnit& builder = Place("Builder", *good, {40, 96});
    Use(builder, "Build", Place("Soldier", *good, {44, 96}));
    EXPECT_EQ(good->Messages(), std::vector<uint32_t>{13});
    EXPECT_EQ(builder.GetCommandCount(), 0u);
    EXPECT_TRUE(Ability(builder, "Build").IsReady());
}

TEST_F(Approach, CoercionGivesItsSoldiersBackEachTimeItsTimeRunsOut) {
    kaServerUnit& overseer = Place("Overseer", *evil, {40, 96});
    // What the coercion command leaves: the former owner's id, then the unit's. A unit given back is
    // made anew under its id.
    std::vector<uint32_t> coerced;
    // The type is int16_t because braces around a cell do not allow narrowing from an int
    // variable.
    for (const int16_t x : {42, 44}) {
        kaServerUnit& soldier = Place("Soldier", *evil, {x, 96});
        soldier.ChangeSpirit(30, 0);
        overseer.AddInsideUnit(good->GetId());
        overseer.AddInsideUnit(soldier.GetId());
        coerced.push_back(soldier.GetId());
    }
    svrUnitBaseAbility& coercion = Ability(overseer, "Coercion");
    coercion.SetOwner(&overseer);
    // Starting the timers directly skips the approach and the command; the pairs entered above
    // stand in for their result.
    coercion.StartTimers();
    // Looks the unit up by id each time, since a reference taken earlier would point at the unit
    // that was replaced.
    const auto givenBack = [&](uint32_t id) { return Unit(id) && Unit(id)->GetOwner() == good->GetId(); };
    ASSERT_TRUE(TickUntil([&] { return givenBack(coerced[0]) && givenBack(coerced[1]); }, 700));
    // The spirit of 30 comes back as 70, which is 100 - 30.
    EXPECT_FLOAT_EQ(Unit(coerced[0])->GetSpirit(), 70);
    // Two pairs of ids make 4 entries, and giving the soldiers back does not shorten the list.
    EXPECT_EQ(overseer.GetInsideCount(), 4u);
}

} // namespace
} // namespace Tests

namespace Tests {
namespace {

class Agents : public AbilityFixture {};

TEST_F(Agents, APoisonerTakesNoVehicleAndNoBuildingYetCountsTheUseAsDone) {
    kaServerUnit& poisoner = Place("PoisonerWoman", *evil, {40, 96});
    kaServerUnit& car = Place("WatchCar", *good, {44, 96});
    svrUnitBaseAbility& poison = Ability(poisoner, "Poison");
    poison.SetOwner(&poisoner);
    poison.SetTargetUnit(&car);
    // Unlike the abilities started without a target, this refusal returns true, although no
    // command is queued and the ability stays ready.
    EXPECT_TRUE(poison.Start());
    EXPECT_EQ(poisoner.GetCommandCount(), 0u);
    EXPECT_TRUE(poison.IsReady());
}

TEST_F(Agents, ARecruiterRefusesItselfBuildingsAndTheStrongerOfItsOwnSide) {
    kaServerUnit& preacher = Place("Preacher", *good, {40, 96});
    kaServerUnit& car = Place("WatchCar", *good, {44, 96});
    kaServerUnit& comrade = Place("Soldier", *good, {42, 96});
    Use(preacher, "Recruit", preacher);
    Use(preacher, "Recruit", car);
    // At 50 against 60 the preacher is the weaker and is refused with 35; raised to 70 further
    // down, it gets its recruit command for the same comrade.
    preacher.ChangeSpirit(50, 0);
    comrade.ChangeSpirit(60, 0);
    Use(preacher, "Recruit", comrade);
    EXPECT_EQ(good->Messages(), (std::vector<uint32_t>{64, 58, 35}));
    preacher.ChangeSpirit(70, 0);
    Use(preacher, "Recruit", comrade);
    EXPECT_EQ(preacher.GetCurrentCommandType(), UnitCommandType::Recruit);
}

// While the recruit command runs with automatic abilities on, further orders only count up to the
// ability's queue; the next one starts over.
TEST_F(Agents, RecruitOrdersBeyondTheFirstAreCountedWhileTheRecruiterWorks) {
    kaServerUnit& preacher = Place("Preacher", *good, {40, 96});
    preacher.SetAutoAbilities(true);
    std::vector<kaServerUnit*> civilians;
    for (int16_t i = 0; i < 4; ++i) {
        // The civilians stand at x 42, 44, 46 and 48. The sum is computed as int, so it needs the
        // cast to fit a cell.
        civilians.push_back(&Place("CivilianMan", *good, {static_cast<int16_t>(42 + 2 * i), 96}));
        civilians.back()->SetSide(SideNeutral);
    }
    svrUnitBaseAbility& recruit = Ability(preacher, "Recruit");
    std::vector<uint32_t> counted;
    for (kaServerUnit* civilian : civilians) {
        Use(preacher, "Recruit", *civilian);
        counted.push_back(recruit.value);
    }
    // The first order starts the command with a count of 1, the next two raise it to 2 and 3, and
    // the fourth begins again at 1.
    EXPECT_EQ(counted, (std::vector<uint32_t>{1, 2, 3, 1}));
}

} // namespace
} // namespace Tests
