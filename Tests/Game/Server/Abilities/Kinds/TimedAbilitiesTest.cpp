/*
 * Follows abilities that do their work over many ticks: an assassin's silent attack, a swarm of
 * imps and a prayer said while walking. Tests start the ability with Use, tick until the outcome
 * or past a known interval, and then look at units, states and messages. Ids are kept for units
 * that will die, since references to them may not outlast the ticks.
 */
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Server/Abilities/svrUnitTimedAbilities.h"
#include "Game/Server/Core/svrScheduledEventKinds.h"
#include "Tests/Game/Common/Units/MemoryStream.h"
#include "Tests/Game/Server/Abilities/Kinds/AbilityFixture.h"

#include <gtest/gtest.h>

namespace Tests {
namespace {

class Timed : public AbilityFixture {
protected:
    // The attack's record read back into an attack that knows no victim, as a freshly made one after a
    // saved game.
    static void SaveAndRestore(svrUnitBaseAbility& ability) {
        // Serialize works in both directions: the empty stream takes the record and the one built
        // from its bytes gives it back.
        MemoryStream written;
        ability.Serialize(written);
        auto& attack = dynamic_cast<svrUnitSilentAttackAbility&>(ability);
        // Wiped between the two passes, so the victim known afterwards can only have come from the
        // record.
        attack.victimId = svrUnitSilentAttackAbility::kNoVictim;
        MemoryStream read(written.Bytes());
        ability.Serialize(read);
        EXPECT_EQ(read.Left(), 0u);
    }

    kaServerUnit& assassin = Place("Assassin", *evil, {40, 96});
};

TEST_F(Timed, ASilentAttackOutOfRangeIsRefusedAndStartsNoTimers) {
    // Six cells away is too far, while the tests below succeed from three and four.
    kaServerUnit& far = Place("Soldier", *good, {46, 96});
    Use(assassin, "SilentAttack", far);
    EXPECT_EQ(evil->Messages(), std::vector<uint32_t>{39});
    EXPECT_TRUE(Ability(assassin, "SilentAttack").IsReady());
}

TEST_F(Timed, ASilentAttackKillsItsVictimAndAComradeNearbySeesTheAssassin) {
    // The rounds use rows 90 and 100 because the first killer stays on the map. The witness stands
    // nine cells below the second killer; the victim itself, four cells away, doesn't count as
    // one.
    for (const bool witnessed : {false, true}) {
        SCOPED_TRACE(witnessed);
        kaServerUnit& killer = Place("Assassin", *evil, {40, witnessed ? int16_t(100) : int16_t(90)});
        kaServerUnit& victim = Place("Soldier", *good, {44, killer.GetCell().y});
        if (witnessed)
            Place("Soldier", *good, {killer.GetCell().x, int16_t(killer.GetCell().y + 9)});
        killer.SetCamouflaged(true);
        good->Forget();
        Use(killer, "SilentAttack", victim);
        const uint32_t victimId = victim.GetId();
        ASSERT_TRUE(TickUntil([&] { return IsGone(victimId); }));
        EXPECT_EQ(killer.IsCamouflaged(), !witnessed);
        const std::vector<EffectMessage> stops = Effects(*good, PackAbilityEffectStop);
        ASSERT_EQ(stops.size(), 1u);
        // The point is no map position here: it is {1, 1} when the killer stays hidden and {1, 0}
        // when it was seen.
        EXPECT_EQ(stops[0].cell, (NetPoint{1, int16_t(witnessed ? 0 : 1)}));
        EXPECT_EQ(killer.GetState(), uint32_t{StateIdle});
    }
}

// A game saved while the attack is under way still ends with the victim's death.
TEST_F(Timed, ASilentAttackUnderWayOutlivesASavedGame) {
    kaServerUnit& victim = Place("Soldier", *good, {43, 96});
    Use(assassin, "SilentAttack", victim);
    SaveAndRestore(Ability(assassin, "SilentAttack"));
    const uint32_t victimId = victim.GetId();
    EXPECT_TRUE(TickUntil([&] { return IsGone(victimId); }));
    EXPECT_EQ(assassin.GetState(), uint32_t{StateIdle});
}

TEST_F(Timed, ASwarmCallsImpsOnFreeCellsAroundItsUserAndTakesTheLivingBack) {
    kaServerUnit& warlock = Place("Warlock", *evil, {64, 96});
    // Counted after the warlock is placed, so the difference is the imps alone.
    const uint32_t before = static_cast<uint32_t>(server->GetUnits().size());
    Use(warlock, "Swarm");
    std::vector<uint32_t> imps;
    for (const auto& [id, unit] : server->GetUnits())
        if (unit->GetTemplate()->name == "Imp")
            imps.push_back(static_cast<uint32_t>(id));
    ASSERT_EQ(imps.size(), 5u);
    EXPECT_EQ(server->GetUnits().size(), before + 5);
    for (const uint32_t id : imps) {
        const UnitCell cell = Unit(id)->GetCell();
        EXPECT_LE(std::abs(cell.x - 64), 10);
        EXPECT_LE(std::abs(cell.y - 96), 10);
        EXPECT_EQ(Unit(id)->GetOwner(), evil->GetId());
    }
    // One imp dies early, so the end of the swarm also has to cope with a member that is already
    // gone. The wait watches another one.
    server->ScheduleEvent(std::make_unique<svrScheduledEvent_KillUnit>(int32_t(imps[0]), -1, false));
    ASSERT_TRUE(TickUntil([&] { return IsGone(imps[1]); }));
    for (const uint32_t id : imps)
        EXPECT_TRUE(IsGone(id));
}

// The unit's own spirit rounds move its spirit a little as well, so the gains are measured as steps.
TEST_F(Timed, PrayerOnTheMoveGainsSpiritAndWaitsWhileTheUnitFights) {
    kaServerUnit& preacher = Place("Preacher", *good, {40, 96});
    preacher.ChangeSpirit(50, 0);
    Move(*good, preacher, {90, 96});
    Use(preacher, "PraySwear");
    EXPECT_EQ(preacher.GetCurrentCommandType(), UnitCommandType::WalkTo);
    // Stops just short of the gain, so that the two ticks after it contain a single step and
    // little of the unit's own drift.
    Tick(50);
    float before = preacher.GetSpirit();
    Tick(2); // past 5 s: one gain
    EXPECT_NEAR(preacher.GetSpirit() - before, 1, 0.1);
    preacher.ClearCommands();
    preacher.SetState(StateAttacking);
    before = preacher.GetSpirit();
    // Longer than the 5 s between gains, so one falls due during the fight. It must be held back,
    // and then arrive in the first tick after the unit is idle.
    Tick(60);
    EXPECT_LT(preacher.GetSpirit() - before, 0.5);
    preacher.SetState(StateIdle);
    before = preacher.GetSpirit();
    Tick();
    EXPECT_NEAR(preacher.GetSpirit() - before, 1, 0.1);
}

} // namespace
} // namespace Tests
