/*
 * Runs abilities that change their own user and compares the unit's values before, during and
 * after. A test places a unit, starts the ability with Use and checks the change; RunOut then
 * ticks past the active time, so that what is given back can be checked. The camouflage has no
 * such end and is broken by an attack instead. Where messages to the good client are counted,
 * Forget is called first to drop the earlier ones.
 */
#include "Game/Server/Core/svrMessageBuilders.h"
#include "Tests/Game/Server/Abilities/Kinds/AbilityFixture.h"

#include <gtest/gtest.h>

namespace Tests {
namespace {

class SelfAbilities : public AbilityFixture {
protected:
    // The view ranges that the good player was told of.
    std::vector<float> ViewRangesTold() const {
        // Reads each packet through a local copy. The leading number is skipped, so the range of
        // any unit counts, and the value is read as a float only once the attribute byte says
        // ViewRange.
        std::vector<float> told;
        for (const kaNetPacket& packet : good->Of(PackUnitAttribute)) {
            kaNetPacket read = AsReceived(packet);
            read.ReadU32();
            if (read.ReadU8() == static_cast<uint8_t>(UnitAttribute::ViewRange))
                told.push_back(read.ReadFloat());
        }
        return told;
    }

    // Ticks until the ability's active time is over and its Stop has run.
    void RunOut(const svrUnitBaseAbility& ability) {
        // Either state ends the wait, so an ability that is already ready again doesn't hang it. A
        // timeout returns only from this helper, though the test still fails.
        ASSERT_TRUE(TickUntil([&] {
            return ability.state == static_cast<uint32_t>(AbilityState::ActiveTimeOver) || ability.IsReady();
        }));
    }
};

TEST_F(SelfAbilities, ExpertBulletsTradeArmourForFasterShotsAndGiveItBack) {
    kaServerUnit& elite = Place("EliteForces", *good, {40, 96});
    // Set by hand so that the expected numbers don't hang on the shipped template: 1000 / 1.75 is
    // about 571.43.
    elite.SetAttackTime(1000);
    elite.SetDamage(30);
    elite.SetArmor(10);
    Use(elite, "ExpBullets");
    EXPECT_NEAR(elite.GetAttackTime(), 1000 / 1.75, 0.01);
    EXPECT_FLOAT_EQ(elite.GetDamage(), 30);
    EXPECT_FLOAT_EQ(elite.GetArmor(), 2);
    RunOut(Ability(elite, "ExpBullets"));
    EXPECT_NEAR(elite.GetAttackTime(), 1000, 0.01);
    EXPECT_FLOAT_EQ(elite.GetDamage(), 30);
    EXPECT_NEAR(elite.GetArmor(), 10, 1e-4);
}

TEST_F(SelfAbilities, EmergencySetsTheSpeedFactorAndLeavesItAtOne) {
    kaServerUnit& forces = Place("SpecialForces", *good, {40, 96});
    // Starting from 0.5 tells the cases apart: doubling it would give 1, not 2, and restoring it
    // would give 0.5, not 1.
    forces.SetSpeedFactor(0.5f);
    Use(forces, "Emergency");
    EXPECT_FLOAT_EQ(forces.kaBaseUnit::GetSpeedFactor(), 2);
    RunOut(Ability(forces, "Emergency"));
    EXPECT_FLOAT_EQ(forces.kaBaseUnit::GetSpeedFactor(), 1);
}

TEST_F(SelfAbilities, TheScopesLengthenTheShootingRangeWhileTheViewStays) {
    for (const char* scope : {"Scope", "FarScope"}) {
        SCOPED_TRACE(scope);
        kaServerUnit& spotter =
            Place(scope == std::string("Scope") ? "Sniper" : "SpecialForces", *good, {40, 96});
        spotter.SetShootRange(12);
        const float view = spotter.GetViewRange();
        Use(spotter, scope);
        EXPECT_FLOAT_EQ(spotter.GetShootRange(), 24);
        RunOut(Ability(spotter, scope));
        EXPECT_FLOAT_EQ(spotter.GetShootRange(), 12);
        EXPECT_FLOAT_EQ(spotter.GetViewRange(), view);
    }
}

TEST_F(SelfAbilities, FarSightTellsAWiderViewAtItsStartOnly) {
    kaServerUnit& spy = Place("Spy", *good, {40, 96});
    const float view = spy.GetViewRange();
    good->Forget();
    Use(spy, "FarSight");
    EXPECT_EQ(ViewRangesTold(), std::vector<float>{view * 2});
    // Cleared again so that a view range sent at the end would be noticed.
    good->Forget();
    RunOut(Ability(spy, "FarSight"));
    EXPECT_TRUE(ViewRangesTold().empty());
    EXPECT_FLOAT_EQ(spy.GetViewRange(), view);
    EXPECT_EQ(Effects(*good, PackAbilityEffectStop).size(), 1u);
}

TEST_F(SelfAbilities, CamouflageWithoutEndLastsUntilTheUnitAttacks) {
    kaServerUnit& sniper = Place("Sniper", *good, {40, 96});
    Use(sniper, "Camouflage");
    Move(*good, sniper, {50, 96});
    Tick(20);
    EXPECT_TRUE(sniper.IsCamouflaged());
    good->Forget();
    sniper.SetState(StateAttacking);
    Tick();
    EXPECT_FALSE(sniper.IsCamouflaged());
    // The attack ends the camouflage within one tick; the stop messages are counted after one
    // more.
    Tick();
    EXPECT_EQ(Effects(*good, PackAbilityEffectStop).size(), 2u);
    EXPECT_FALSE(Ability(sniper, "Camouflage").IsActive());
}

} // namespace
} // namespace Tests
