// The abilities that act at once on the units around their user: blessings, songs, thunder, angels.
#include "Game/Server/Abilities/svrUnitBlessingAbilities.h"
#include "Game/Server/Core/svrRandom.h"
#include "Tests/Game/Common/Units/MemoryStream.h"
#include "Tests/Game/Server/Abilities/Kinds/AbilityFixture.h"

#include <gtest/gtest.h>

namespace Tests {
namespace {

class AroundTheUser : public AbilityFixture {
protected:
    // A unit of the player, made neutral when `neutral`.
    kaServerUnit& Near(const char* name, svrPlayer& owner, UnitCell cell, bool neutral = false) {
        // The unit still belongs to the given player when it is made neutral; just its side
        // changes.
        kaServerUnit& unit = Place(name, owner, cell);
        if (neutral)
            unit.SetSide(SideNeutral);
        return unit;
    }
    // The ids of the units named by the effect starts that the good player received.
    std::vector<int32_t> NamedByEffects() const {
        // A start without a target carries -1 and names nobody, so it is left out.
        std::vector<int32_t> named;
        for (const EffectMessage& message : Effects(*good, PackAbilityEffectStart))
            if (message.targetId != -1)
                named.push_back(message.targetId);
        return named;
    }
};

// The user's side turns the blessing round: spirit falls by 10 instead of rising, and the
// influence goes to the evil soldier and not to the good one.
TEST_F(AroundTheUser, AnEvilBlessingTakesSpiritAndGivesItsInfluenceToItsOwnSideOnly) {
    kaServerUnit& cultist = Place("CultistWoman", *evil, {40, 96});
    auto& bless = dynamic_cast<svrUnitBlessAbility&>(Ability(Place("Priest", *good, {0, 0}), "Bless"));
    // The shipped Bless is the good side's; the evil side's user here takes the same ability.
    std::unique_ptr<svrUnitBaseAbility> evilBless = bless.Clone();
    kaServerUnit& friendUnit = Near("Soldier", *evil, {42, 96});
    kaServerUnit& foe = Near("Soldier", *good, {44, 96});
    kaServerUnit& spiritless = Near("Widow", *evil, {40, 98});
    foe.ChangeSpirit(5, 0);
    const float friendSpirit = friendUnit.GetSpirit();
    // The clone works for whoever owns it, so the owner has to be set before the start for the
    // evil side to count.
    evilBless->SetOwner(&cultist);
    evilBless->Start();
    EXPECT_FLOAT_EQ(friendUnit.GetSpirit(), friendSpirit - 10);
    // The foe had 5 and loses 10, which stops at 0.
    EXPECT_FLOAT_EQ(foe.GetSpirit(), 0);
    EXPECT_TRUE(friendUnit.HasInfluence("Bless"));
    EXPECT_FALSE(foe.HasInfluence("Bless"));
    // The Widow has no spirit to take and is passed over for the influence as well, though she is
    // on the user's side.
    EXPECT_FLOAT_EQ(spiritless.GetSpirit(), 0);
    EXPECT_FALSE(spiritless.HasInfluence("Bless"));
}

TEST_F(AroundTheUser, CrowdWorshipLetsNeutralListenersListenAndMovesEveryonesSpirit) {
    kaServerUnit& sister = Place("PreacherWoman", *good, {40, 96});
    kaServerUnit& civilian = Near("CivilianMan", *good, {42, 96}, true);
    kaServerUnit& enemy = Near("Soldier", *evil, {44, 96});
    // Read before the ability runs, because the checks compare differences and not fixed totals.
    const float civilianSpirit = civilian.GetSpirit(), enemySpirit = enemy.GetSpirit();
    Use(sister, "CrowdWorship");
    EXPECT_FLOAT_EQ(civilian.GetSpirit(), civilianSpirit + 20);
    EXPECT_TRUE(civilian.HasInfluence("Listen"));
    EXPECT_FLOAT_EQ(enemy.GetSpirit(), enemySpirit + 20);
    EXPECT_FALSE(enemy.HasInfluence("Listen") || enemy.HasInfluence("CrowdWorship"));
    // Both units gain 20 spirit, but the effect names the neutral listener alone.
    EXPECT_EQ(NamedByEffects(), std::vector<int32_t>{static_cast<int32_t>(civilian.GetId())});
}

// The neutral civilian receives two influences, Sanctuary and Listen, while the evil soldier
// beside it goes without the shelter.
TEST_F(AroundTheUser, SanctuaryShelterstheNeutralAndItsOwnButNotTheEvil) {
    kaServerUnit& sister = Place("PreacherWoman", *good, {40, 96});
    kaServerUnit& civilian = Near("CivilianMan", *good, {42, 96}, true);
    kaServerUnit& enemy = Near("Soldier", *evil, {44, 96});
    Use(sister, "Sanctuary");
    EXPECT_TRUE(civilian.HasInfluence("Sanctuary"));
    EXPECT_TRUE(civilian.HasInfluence("Listen"));
    EXPECT_FALSE(enemy.HasInfluence("Sanctuary"));
}

TEST_F(AroundTheUser, AnInterventionOfHealthHealsTheGoodSideAroundAnyUserUpToItsHitPoints) {
    // A seed whose first draw is the blessing of health.
    uint32_t seed = 1;
    // Tries seeds from 1 upwards until the first draw, reduced to the number of outcomes, is
    // Health. This avoids relying on one fixed seed.
    for (;; ++seed) {
        svrRandom::Seed(seed);
        if (svrRandom::Next() % svrUnitInterventionAbility::kOutcomes == svrUnitInterventionAbility::Health)
            break;
    }
    kaServerUnit& priest = Place("Priest", *good, {40, 96});
    kaServerUnit& wounded = Near("Soldier", *good, {42, 96});
    wounded.SetHealth(95);
    // Seeded again because the search has used up the first draw; doing it right before the use
    // also keeps out any draws made while the units were placed.
    svrRandom::Seed(seed);
    Use(priest, "Intervention");
    // Healing from 95 stops at the soldier's 100 hit points.
    EXPECT_FLOAT_EQ(wounded.GetHealth(), 100);
    EXPECT_EQ(good->Messages(), std::vector<uint32_t>{72});
}

// The draw decides what the end tells the program; it survives a saved game.
TEST_F(AroundTheUser, TheInterventionsDrawSurvivesASavedGame) {
    kaServerUnit& priest = Place("Priest", *good, {40, 96});
    auto& intervention = dynamic_cast<svrUnitInterventionAbility&>(Ability(priest, "Intervention"));
    Use(priest, "Intervention");
    MemoryStream written;
    intervention.Serialize(written);
    const uint32_t drawn = intervention.outcome;
    // Moves the outcome to a different value, wrapping at the last one, so that the check below
    // passes only if reading really restores it.
    intervention.outcome = (drawn + 1) % svrUnitInterventionAbility::kOutcomes;
    MemoryStream read(written.Bytes());
    // The same method writes and reads; the stream decides which, and this one was made from the
    // written bytes.
    intervention.Serialize(read);
    EXPECT_EQ(intervention.outcome, drawn);
    good->Forget();
    ASSERT_TRUE(TickUntil([&] { return !Effects(*good, PackAbilityEffectStop).empty(); }));
    // The stop message carries the outcome in its cell: the second coordinate is 0 for Sight and
    // -1 for the others, and the first is -1 either way.
    const int16_t revealed = drawn == svrUnitInterventionAbility::Sight ? 0 : -1;
    EXPECT_EQ(Effects(*good, PackAbilityEffectStop)[0].cell, (NetPoint{-1, revealed}));
}

TEST_F(AroundTheUser, LordsThunderStrikesTheDarkHarderThanTheNeutralAndLiftsTheGood) {
    kaServerUnit& warrior = Place("PrayerWarrior", *good, {40, 96});
    kaServerUnit& evilAtCentre = Near("Soldier", *evil, {40, 96});
    // This soldier and the neutral one below both stand 25 cells from the user, one along each
    // axis, so their losses of 60 and 10 differ by side and not by distance.
    kaServerUnit& evilAway = Near("Soldier", *evil, {65, 96});
    kaServerUnit& neutralAway = Near("CivilianSoldier", *evil, {40, 121}, true);
    kaServerUnit& goodNear = Near("Soldier", *good, {42, 96});
    kaServerUnit& dying = Near("Soldier", *evil, {40, 97});
    // With 30 health, one cell from the centre, this soldier cannot survive the strike.
    dying.SetHealth(30);
    const float evilHealth = evilAtCentre.GetHealth(), neutralHealth = neutralAway.GetHealth();
    const float goodSpirit = goodNear.GetSpirit(), dyingSpirit = dying.GetSpirit();
    Use(warrior, "LordsThunder");
    EXPECT_FLOAT_EQ(evilHealth - evilAtCentre.GetHealth(), 80);
    EXPECT_FLOAT_EQ(evilHealth - evilAway.GetHealth(), 60);
    EXPECT_FLOAT_EQ(neutralHealth - neutralAway.GetHealth(), 10);
    EXPECT_FLOAT_EQ(goodNear.GetHealth(), 100);
    EXPECT_FLOAT_EQ(goodNear.GetSpirit(), goodSpirit + 10);
    EXPECT_EQ(goodNear.GetRecruiter(), good->GetId());
    EXPECT_TRUE(dying.IsDying());
    // A unit killed by the strike keeps its spirit; the spirit step does not follow the fatal
    // damage.
    EXPECT_FLOAT_EQ(dying.GetSpirit(), dyingSpirit);
}

TEST_F(AroundTheUser, AnEvilSongTakesSpiritFromFriendAndFoe) {
    kaServerUnit& agitator = Place("Agitator", *evil, {40, 96});
    kaServerUnit& friendUnit = Near("Soldier", *evil, {42, 96});
    kaServerUnit& foe = Near("Soldier", *good, {44, 96});
    const float friendSpirit = friendUnit.GetSpirit(), foeSpirit = foe.GetSpirit();
    Use(agitator, "Sing");
    // An evil singer costs each listener 5 spirit, its own side included.
    EXPECT_FLOAT_EQ(friendUnit.GetSpirit(), friendSpirit - 5);
    EXPECT_FLOAT_EQ(foe.GetSpirit(), foeSpirit - 5);
}

TEST_F(AroundTheUser, AWarCryReachesThePlayersSoldiersAndItsUser) {
    kaServerUnit& marauder = Place("Soldier", *evil, {40, 96});
    kaServerUnit& comrade = Near("Soldier", *evil, {42, 96});
    kaServerUnit& thief = Near("Thief", *evil, {44, 96});
    Use(marauder, "WarCry");
    EXPECT_TRUE(marauder.HasInfluence("WarCry"));
    EXPECT_TRUE(comrade.HasInfluence("WarCry"));
    // The thief has the same owner and stands close by, but the cry does not take it for a
    // soldier.
    EXPECT_FALSE(thief.HasInfluence("WarCry"));
}

TEST_F(AroundTheUser, AMessengerAngelLiftsEveryoneAndDrawsTheNeutralItLiftsAboveSixty) {
    kaServerUnit& angel = Place("MessengerAngel", *good, {40, 96});
    kaServerUnit& drawn = Near("CivilianMan", *good, {42, 96}, true);
    kaServerUnit& notDrawn = Near("CivilianMan", *good, {44, 96}, true);
    // The limit is judged after the lift of 10: 55 becomes 65 and passes sixty, while 45 becomes
    // 55 and does not. Before the lift neither would pass.
    drawn.ChangeSpirit(55, 0);
    notDrawn.ChangeSpirit(45, 0);
    // Saved because the angel is used up by its ability and the reference cannot be relied on
    // afterwards.
    const uint32_t angelId = angel.GetId();
    Use(angel, "AngelMessenger");
    EXPECT_FLOAT_EQ(drawn.GetSpirit(), 65);
    EXPECT_EQ(drawn.GetRecruiter(), good->GetId());
    EXPECT_FLOAT_EQ(notDrawn.GetSpirit(), 55);
    EXPECT_EQ(notDrawn.GetRecruiter(), 0);
    EXPECT_TRUE(TickUntil([&] { return IsGone(angelId); }));
}

TEST_F(AroundTheUser, TheAngelsOfHarvestAndWorshipGiveAsTheyGo) {
    kaServerUnit& harvest = Place("HarvestAngel", *good, {40, 96});
    kaServerUnit& worship = Place("WorshipAngel", *good, {40, 100});
    // Stands 140 cells away along x and 76 or more along z, to show that the worship angel's gift
    // is not limited to its surroundings.
    kaServerUnit& farAway = Near("Soldier", *good, {180, 20});
    const float money = good->GetMoney(), spirit = farAway.GetSpirit();
    const uint32_t harvestId = harvest.GetId(), worshipId = worship.GetId();
    Use(harvest, "AngelHarvest");
    Use(worship, "AngelWorship");
    // Nothing is paid at the start; the 2000 arrives by the time the angels have gone.
    EXPECT_FLOAT_EQ(good->GetMoney(), money);
    ASSERT_TRUE(TickUntil([&] { return IsGone(harvestId) && IsGone(worshipId); }));
    EXPECT_FLOAT_EQ(good->GetMoney(), money + 2000);
    // Many ticks may pass before this check, so the gain of 10 is compared with a margin.
    EXPECT_NEAR(farAway.GetSpirit(), spirit + 10, 0.5);
}

} // namespace
} // namespace Tests
