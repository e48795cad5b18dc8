// What the client abilities change beyond their effects, in a game against the real server: the look
// of a camouflaged unit to its owner and to the enemy, the automatic use of an idle healer, and the
// sight of a thief that robs a building.
#include "AbilityGame.h"

#include "Engine/Api/wkIEntity.h"
#include "Game/Client/Abilities/wkClientUnitAbility.h"
#include "Game/Client/Net/clClientNet.h"
#include "Game/Client/Session/clClientHandler.h"
#include "Game/Client/Units/kaRenderableUnit.h"

#include <gtest/gtest.h>

namespace Tests {
namespace {

using Camouflage = AbilityGame;

TEST_F(Camouflage, TheOwnerSeesItsUnitHalfTransparentAndTheEnemySeesNothingUntilItEnds) {
    const uint32_t sniper = Place("Sniper", Own(), {40, 96});
    const uint32_t assassin = Place("Assassin", Other(), {44, 96});
    ASSERT_TRUE(FramesUntil([&] { return Shown(sniper) && Shown(assassin); }, 20));
    wkIEntity& own = *Shown(sniper)->GetModel();
    wkIEntity& enemy = *Shown(assassin)->GetModel();
    ASSERT_TRUE(Use(sniper, "Camouflage"));
    OtherUses(assassin, "Camouflage");
    ASSERT_TRUE(
        FramesUntil([&] { return Shown(sniper)->IsCamouflaged() && Shown(assassin)->IsCamouflaged(); }));

    EXPECT_FLOAT_EQ(own.GetColour().alpha, 0.5f);
    EXPECT_EQ(own.GetProperty(kEntityBlendMode), kBlendSeeThrough);
    EXPECT_EQ(own.GetProperty(kEntityHidden), 0);
    EXPECT_EQ(enemy.GetProperty(kEntityHidden), 1);
    Frames(20);
    EXPECT_EQ(enemy.GetProperty(kEntityHidden), 1) << "the enemy came back into view while camouflaged";

    // An attack ends a camouflage.
    SetServerState(sniper, StateAttacking);
    SetServerState(assassin, StateAttacking);
    ASSERT_TRUE(
        FramesUntil([&] { return !Shown(sniper)->IsCamouflaged() && !Shown(assassin)->IsCamouflaged(); }));
    EXPECT_FLOAT_EQ(own.GetColour().alpha, 1.01f);
    EXPECT_EQ(own.GetProperty(kEntityBlendMode), kBlendNormal);
    EXPECT_EQ(enemy.GetProperty(kEntityHidden), 0);
}

using AutomaticUse = AbilityGame;

TEST_F(AutomaticUse, AnIdleHealerWithAutomaticAbilitiesAsksToHealAHurtAlly) {
    const uint32_t nurse = Place("Nurse", Own(), {40, 96});
    const uint32_t patient = Place("Soldier", Own(), {42, 96});
    // Another nurse beside another patient, who leaves the choice to the player.
    const uint32_t waiting = Place("Nurse", Own(), {40, 120});
    const uint32_t other = Place("Soldier", Own(), {42, 120});
    WoundServerUnit(patient, 2);
    WoundServerUnit(other, 2);
    ASSERT_TRUE(net->SendUnitAutoAbilities(nurse, 1));
    ASSERT_TRUE(FramesUntil([&] { return Shown(nurse) && Shown(nurse)->HasAutoAbilities(); }, 20));

    // The first try comes within the unit's first 5 seconds, then every 5 to 10.
    ASSERT_TRUE(FramesUntil([&] { return !IsServerAbilityReady(nurse, "Heal"); }, 120));
    EXPECT_TRUE(FramesUntil([&] { return Shown(patient)->CountEffectsByName("HealGlow") > 0; }, 50));
    EXPECT_TRUE(IsServerAbilityReady(waiting, "Heal"));
    EXPECT_EQ(Shown(other)->CountEffectsByName("HealGlow"), 0);
}

class Heist : public AbilityGame {
protected:
    Heist() { programSide = kEvilSide; }
};

// The thief's sight goes into the building and comes back with it; a thief who dies in there takes
// away what it holds there, not the sight of its comrades where it stood.
TEST_F(Heist, AThiefWhoDiesInsideTakesItsSightAwayFromTheBuildingAndLeavesItsComradesSight) {
    UnitCell street;
    const uint32_t house = TakeTownHouse(Other(), 0, street);
    const uint32_t comrade = Place("Soldier", Own(), {street.x, int16_t(street.y + 1)});
    ASSERT_TRUE(FramesUntil([&] { return Shown(comrade) && Shown(house); }, 20));
    Frames(3);
    const std::vector<uint16_t> comradeAlone = FogCounters();

    const uint32_t thief = Place("Thief", Own(), street);
    ASSERT_TRUE(FramesUntil([&] { return Shown(thief) != nullptr; }, 20));
    ASSERT_TRUE(Use(thief, "Heist", house));
    wkClientUnitAbility& heist = *Shown(thief)->FindAbility("Heist");
    ASSERT_TRUE(FramesUntil([&] { return heist.state == static_cast<uint32_t>(AbilityState::Active); }, 100));
    EXPECT_EQ(Shown(thief)->GetModel()->GetProperty(kEntityHidden), 1);
    const UnitSightDisc held = Shown(thief)->sightDisc;
    EXPECT_TRUE(held.held);
    EXPECT_EQ(held.cell, Shown(house)->GetCell());

    KillServerUnit(thief);
    ASSERT_TRUE(FramesUntil([&] { return Shown(thief) == nullptr; }, 20));
    Frames(3);
    EXPECT_EQ(FogCounters(), comradeAlone);
}

TEST_F(Heist, TheThiefComesBackWithItsSightWhereItStands) {
    UnitCell street;
    const uint32_t house = TakeTownHouse(Other(), 0, street);
    const uint32_t thief = Place("Thief", Own(), street);
    MakeHeistSure(thief);
    ASSERT_TRUE(FramesUntil([&] { return Shown(thief) && Shown(house); }, 20));
    ASSERT_TRUE(Use(thief, "Heist", house));
    kaRenderableUnit& shown = *Shown(thief);
    ASSERT_TRUE(FramesUntil([&] { return shown.sightDisc.cell == Shown(house)->GetCell(); }, 100));
    ASSERT_TRUE(FramesUntil([&] { return shown.GetModel()->GetProperty(kEntityHidden) == 0; }, 300));
    EXPECT_EQ(shown.sightDisc.cell, shown.GetCell());
    EXPECT_GT(Session().GetVisibility(shown.GetCell().y, shown.GetCell().x), 0);
}

// The frame update moves a unit's sight after it when the unit has stepped since the last frame (or
// when every sight is refreshed), but not the sight of a thief out of the building it robs.
TEST_F(Heist, TheThiefsSightStaysInTheBuildingThroughTheFrameUpdate) {
    UnitCell street;
    const uint32_t house = TakeTownHouse(Other(), 0, street);
    const uint32_t thief = Place("Thief", Own(), street);
    ASSERT_TRUE(FramesUntil([&] { return Shown(thief) && Shown(house); }, 20));
    ASSERT_TRUE(Use(thief, "Heist", house));
    wkClientUnitAbility& heist = *Shown(thief)->FindAbility("Heist");
    ASSERT_TRUE(FramesUntil([&] { return heist.state == static_cast<uint32_t>(AbilityState::Active); }, 100));
    kaRenderableUnit& shown = *Shown(thief);
    const UnitCell inside = Shown(house)->GetCell();
    ASSERT_EQ(shown.sightDisc.cell, inside);

    // As when its last step and the start came in one frame.
    shown.SetLastReportedCell({street.x, int16_t(street.y + 1)});
    Frame();
    EXPECT_EQ(shown.sightDisc.cell, inside) << "the sight came out before the thief";

    // A stop that no longer finds the building brings the sight back all the same.
    ASSERT_TRUE(heist.Stop(shown, nullptr, {-1, -1}));
    EXPECT_EQ(shown.sightDisc.cell, shown.GetCell());
    EXPECT_FALSE(shown.sightDisc.lent);
}

} // namespace
} // namespace Tests
