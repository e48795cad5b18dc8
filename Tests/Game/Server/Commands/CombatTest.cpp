// Fights on the test map: shots timed by the attack time, hits until death, the call for help, the good
// side's kill values, and the containers whose death lets their occupants out.
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Server/Commands/svrUnitOrders.h"
#include "Game/Server/Commands/svrUnitPatrolCommand.h"
#include "Game/Server/Commands/svrUnitShootCommand.h"
#include "Game/Server/Commands/svrUnitWalkAttackCommand.h"
#include "Game/Server/Core/svrScheduledEventKinds.h"
#include "Game/Server/Core/svrServer.h"
#include "Tests/Game/Server/Commands/CommandFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace Tests {
namespace {

// A gunner fires every tick (attack time 0), so that a test knows when its shot falls; nothing hurts a
// ward.
constexpr const char* kGunner = R"(
    <unit name="Gunner" id="44" unit_name="Gunner">
        <model name="soldier"/>
        <speed><walk value="12"/><run value="28"/><attack value="0"/></speed>
        <stats><hp value="100"/><spirit value="80"/></stats>
        <range view="9" shoot="6"/>
        <attack><damage value="5"/></attack>
        <base type="CivilianSoldier" cat="Soldier"/>
    </unit>
    <unit name="Ward" id="140" unit_name="Ward">
        <model name="soldier"/>
        <stats><hp value="100"/><armor value="-1"/></stats>
        <base type="Special" cat="Ward"/>
    </unit>
)";

// A good side whose conscience costs spirit: 3 for an evil soldier, 2 for another evil unit, 1 for any
// other.
class PenalisedPlayer : public ListeningPlayer {
public:
    using ListeningPlayer::ListeningPlayer;
    // The bounds-checked at() throws for an index outside 0..2, so a kill kind without an entry
    // here fails the test instead of reading past the table.
    float GetKillPenalty(int32_t index) const override { return kPenalties.at(static_cast<size_t>(index)); }

    // The kill value test picks entries by position: 0 for an evil Soldier, 1 for an evil Thief, 2
    // for a neutral CivilianMan. The values are negative because they are added to the killer's
    // spirit: 80 + (-3) leaves 77.
    static constexpr std::array<float, 3> kPenalties = {-3, -2, -1};
};

// Adds two players to those of the base fixture: a good one in slot 3 whose kills cost spirit, and
// a neutral one in slot 0 to own civilians. Tests that don't look at spirit mostly fight with the
// plain good and evil players.
class Combat : public CommandTest {
protected:
    Combat() : CommandTest(MoreTemplates{kGunner}) {
        // The server takes ownership in PutPlayer, so the raw pointer must be taken before the
        // move empties the unique_ptr.
        auto player = std::make_unique<PenalisedPlayer>(*server, 3, SideGood);
        penalised = player.get();
        EXPECT_TRUE(server->PutPlayer(std::move(player)));
        auto neutralPlayer = std::make_unique<ListeningPlayer>(*server, 0, SideNeutral);
        neutral = neutralPlayer.get();
        EXPECT_TRUE(server->PutPlayer(std::move(neutralPlayer)));
    }

    // The order names its target by id. The shots themselves fall in the ticks that the test turns
    // afterwards.
    void Attack(kaServerUnit& attacker, const kaServerUnit& target) {
        attacker.QueueCommand(std::make_unique<svrUnitShootCommand>(attacker, target.GetId(), true));
    }

    // Game ms of each shot of the unit, as every player hears them.
    std::vector<uint32_t> shotTimes(const kaServerUnit& shooter, std::vector<uint32_t>& times, size_t& seen) {
        // Packets carry no time here, so each new shot is dated with the current game time. Call
        // this after every tick, or older shots are dated too late. The caller keeps seen between
        // calls so that no shot is counted twice, and must not clear the good player's packets
        // meanwhile.
        const std::vector<uint32_t> shooters = FirstFields(*good, PackUnitShot);
        for (; seen < shooters.size(); ++seen)
            if (shooters[seen] == shooter.GetId())
                times.push_back(server->GetGameTimeMs());
        return times;
    }

    // Neither pointer owns its player; both live as long as the server keeps them.
    PenalisedPlayer* penalised = nullptr;
    ListeningPlayer* neutral = nullptr;
};

TEST_F(Combat, SoldiersFightToTheDeathOneShotPerReload) {
    kaServerUnit& ours = Place("Soldier", *good, {60, 70});
    kaServerUnit& theirs = Place("Soldier", *evil, {64, 70});
    // Ids are kept because one of the two references dangles once its unit has died and left the
    // game.
    const uint32_t oursId = ours.GetId(), theirsId = theirs.GetId();
    Attack(ours, theirs);
    Attack(theirs, ours);
    std::vector<uint32_t> times;
    size_t seen = 0;
    ASSERT_TRUE(TickUntil(
        [&] {
            // Our soldier may be the one that died in this tick, and then there is no unit left to
            // ask for shots.
            if (Unit(oursId))
                shotTimes(*Unit(oursId), times, seen);
            return IsGone(oursId) || IsGone(theirsId);
        },
        1200));
    // Exactly one of the two must be gone; a draw fails as well.
    EXPECT_NE(IsGone(oursId), IsGone(theirsId));
    // Three shots give at least two gaps to measure.
    ASSERT_GE(times.size(), 3u);
    // A wait is drawn between half and twice the attack time of 1500 ms.
    for (size_t i = 1; i < times.size(); ++i) {
        // Half of 1500 is 750 and twice is 3000; the upper bound allows another 100 ms because a
        // shot can only fall on a tick. The times are recorded in ascending order, so the unsigned
        // difference can't wrap.
        EXPECT_GT(times[i] - times[i - 1], 750u);
        EXPECT_LE(times[i] - times[i - 1], 3100u);
    }
    kaServerUnit& survivor = IsGone(oursId) ? *Unit(theirsId) : *Unit(oursId);
    // The survivor gets one more tick to drop the order against a target that no longer exists.
    Tick();
    EXPECT_EQ(survivor.GetCommandCount(), 0u);
    EXPECT_EQ(survivor.GetShootTarget(), -1);
    EXPECT_LT(survivor.GetHealth(), survivor.GetTemplate()->hitPoints);
    EXPECT_FALSE(good->Of(PackUnitAttack).empty());
    EXPECT_FALSE(good->Of(PackUnitBurst).empty());
}

TEST_F(Combat, TheVictimsIdleAggressiveComradesAnswerTheCallForHelp) {
    kaServerUnit& attacker = Place("Soldier", *good, {60, 70});
    kaServerUnit& victim = Place("Soldier", *evil, {64, 70});
    kaServerUnit& comrade = Place("Soldier", *evil, {66, 72});
    // Comrade and bystander stand equally far from the victim, two columns on and two rows to
    // either side, so only the aggressive flag can explain why one answers and the other doesn't.
    kaServerUnit& bystander = Place("Soldier", *evil, {66, 68});
    comrade.SetAggressive(true);
    Attack(attacker, victim);
    // The first loss of health marks the hit. No tick is turned after it, so the comrade must have
    // answered within that same tick.
    ASSERT_TRUE(TickUntil([&] { return victim.GetHealth() < victim.GetTemplate()->hitPoints; }));
    EXPECT_EQ(comrade.GetCurrentCommandType(), UnitCommandType::Shoot);
    EXPECT_EQ(comrade.GetShootTarget(), static_cast<int32_t>(attacker.GetId()));
    EXPECT_EQ(bystander.GetCommandCount(), 0u);
}

// The kill value of the good side's rules by what was killed, added to the killer's spirit.
TEST_F(Combat, AGoodKillerPaysTheKillValueOfItsVictimsKind) {
    struct Case {
        const char* victim;
        svrPlayer* owner;
        float penalty;
    };
    const Case cases[] = {
        {"Soldier", evil, PenalisedPlayer::kPenalties[0]},
        {"Thief", evil, PenalisedPlayer::kPenalties[1]},
        {"CivilianMan", neutral, PenalisedPlayer::kPenalties[2]},
    };
    // Each pair fights four rows below the last, because the earlier killers stay on the map.
    int16_t row = 60;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.victim);
        kaServerUnit& killer = Place("Gunner", *penalised, {60, row});
        kaServerUnit& victim = Place(c.victim, *c.owner, {63, row});
        row = static_cast<int16_t>(row + 4);
        killer.SetSpirit(80);
        // With one hit point left, a single shot is meant to kill.
        victim.SetHealth(1);
        const uint32_t victimId = victim.GetId();
        Attack(killer, victim);
        ASSERT_TRUE(TickUntil([&] { return IsGone(victimId); }, 20));
        // The three rounds end at 77, 78 and 79.
        EXPECT_FLOAT_EQ(killer.GetSpirit(), 80 + c.penalty);
    }
}

// A target killed by one shot stays until the end of the tick; further lethal shots at it change
// nothing more.
TEST_F(Combat, ALethalShotAtADyingTargetEarnsNothing) {
    // Both rounds are set up alike in different rows; the only difference is whether the victim
    // was killed by an event before the gunner's shot.
    for (const bool dying : {false, true}) {
        SCOPED_TRACE(dying ? "already dying" : "alive");
        kaServerUnit& killer = Place("Gunner", *penalised, {60, static_cast<int16_t>(dying ? 80 : 70)});
        kaServerUnit& victim = Place("Soldier", *evil, {63, static_cast<int16_t>(dying ? 80 : 70)});
        killer.SetSpirit(80);
        Attack(killer, victim);
        // This tick brings the gunner into its attack while the victim still has full health, so
        // the kill can't happen before the setup is complete.
        Tick();
        ASSERT_EQ(killer.GetState(), StateAttacking);
        // Half a point makes the next shot lethal in both rounds.
        victim.SetHealth(0.5f);
        if (dying)
            server->ScheduleEvent(std::make_unique<svrScheduledEvent_KillUnit>(
                static_cast<int32_t>(victim.GetId()), -1, false));
        Tick();
        // The live victim costs 3 and leaves 77; the dying one leaves the 80 untouched.
        EXPECT_FLOAT_EQ(killer.GetSpirit(), dying ? 80 : 80 + PenalisedPlayer::kPenalties[0]);
    }
}

TEST_F(Combat, AnUntouchableTargetTakesNoDamage) {
    kaServerUnit& attacker = Place("Gunner", *good, {60, 70});
    kaServerUnit& target = Place("Ward", *evil, {63, 70});
    Attack(attacker, target);
    Tick(5);
    // Unchanged health proves something only if shots were really fired. Three in five ticks
    // leaves room for the attack to get started.
    EXPECT_GE(Count(*good, PackUnitShot), 3u);
    EXPECT_FLOAT_EQ(target.GetHealth(), 100);
}

TEST_F(Combat, ADestroyedBuildingLetsItsOccupantsOut) {
    kaServerUnit& bank = Hall("Bank", *good);
    // The guard starts on the street and is then put inside, so being on the map at the end shows
    // that it came out again.
    kaServerUnit& guard = Place("Soldier", *good, kBesideHall);
    const uint32_t guardId = guard.GetId(), bankId = bank.GetId();
    PutInside(guard, bank);
    bank.SetHealth(5);
    Attack(Place("Gunner", *penalised, {56, 52}), bank);
    ASSERT_TRUE(TickUntil([&] { return IsGone(bankId); }, 150));
    // The checks below dereference the guard, so a guard lost with the building must stop the test
    // here.
    ASSERT_FALSE(IsGone(guardId));
    EXPECT_TRUE(Unit(guardId)->IsOnMap());
    EXPECT_EQ(Unit(guardId)->GetContainerId(), kaBaseUnit::kNoId);
    EXPECT_FLOAT_EQ(Unit(guardId)->GetHealth(), 70); // 30 % of its 100 hit points lost in the escape
}

// Whoever escapes a dying container loses a share of its template hit points by the container's kind,
// but keeps at least one.
TEST_F(Combat, OccupantsOfADyingContainerAreHurtByItsKind) {
    struct Case {
        const char* container;
        float health, left;
    };
    // The loss is taken from the template's 100 hit points, not from the current health: 75 for
    // the helicopter, 50 for the tank, 30 for the Hummer. The last case would end at 20 - 30 = -10
    // and is held at 1.
    const Case cases[] = {{"Helicopter", 100, 25}, {"Tank", 100, 50}, {"Hummer", 100, 70}, {"Hummer", 20, 1}};
    int16_t row = 60;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.container);
        kaServerUnit& container = Place(c.container, *good, {70, row});
        container.SetLanded(true);
        kaServerUnit& crew = Place("Soldier", *good, {70, row});
        row = static_cast<int16_t>(row + 10);
        crew.SetHealth(c.health);
        PutInside(crew, container);
        // The kill takes effect within this call, so the crew is checked without turning a tick.
        server->ScheduleEvent(
            std::make_unique<svrScheduledEvent_KillUnit>(static_cast<int32_t>(container.GetId()), -1, false));
        EXPECT_TRUE(crew.IsOnMap());
        EXPECT_FLOAT_EQ(crew.GetHealth(), c.left);
    }
}

TEST_F(Combat, AnAttackMoveAndAPatrolStopToFightAndThenGoOn) {
    for (const bool patrol : {false, true}) {
        SCOPED_TRACE(patrol ? "patrol" : "attack-move");
        const int16_t row = patrol ? 80 : 70;
        kaServerUnit& walker = Place("Soldier", *good, {60, row});
        // The enemy stands five columns along the way to column 75 and two rows beside it, so the
        // walker meets it before arriving.
        kaServerUnit& enemy = Place("Soldier", *evil, {65, static_cast<int16_t>(row + 2)});
        const uint32_t enemyId = enemy.GetId();
        enemy.SetHealth(5);
        if (patrol)
            walker.QueueCommand(
                std::make_unique<svrUnitPatrolCommand>(walker, UnitCell{75, row}, kaBaseUnit::kNoCell));
        else
            walker.QueueCommand(std::make_unique<svrUnitWalkAttackCommand>(walker, UnitCell{75, row}, true));
        // The shoot order goes in front of the walking order without replacing it, which is why
        // the walking order is current again after the kill.
        ASSERT_TRUE(TickUntil([&] { return walker.GetCurrentCommandType() == UnitCommandType::Shoot; }, 60));
        EXPECT_EQ(walker.GetShootTarget(), static_cast<int32_t>(enemyId));
        ASSERT_TRUE(TickUntil([&] { return IsGone(enemyId); }, 200));
        Tick();
        EXPECT_EQ(walker.GetCurrentCommandType(),
                  patrol ? UnitCommandType::Patrol : UnitCommandType::WalkAttack);
        // Only the attack-move is followed to its end, where the queue empties on the target cell.
        if (!patrol) {
            EXPECT_TRUE(TickUntil([&] { return walker.GetCommandCount() == 0; }, 200));
            EXPECT_EQ(walker.GetCell(), (UnitCell{75, row}));
        }
        // The walker is taken off the map so that it can't join the next round's fight.
        server->RemoveUnit(static_cast<int32_t>(walker.GetId()), false);
    }
}

TEST_F(Combat, AMeleeUnitOrderedToAttackABuildingOrAVehicleFinishesAtOnce) {
    kaServerUnit& builder = Place("Builder", *good, {55, 50});
    // Both targets are placed before the first round begins, so the vehicle is already there while
    // the builder is sent against the building.
    for (kaServerUnit* target : {&Hall("Bank", *evil), &Place("Hummer", *evil, {58, 50})}) {
        builder.QueueCommand(std::make_unique<svrUnitShootCommand>(builder, target->GetId(), true));
        Tick(2);
        EXPECT_EQ(builder.GetCommandCount(), 0u);
    }
    // The counts cover both rounds: the orders must end without any attack or shot being
    // announced.
    EXPECT_EQ(Count(*good, PackUnitAttack), 0u);
    EXPECT_EQ(Count(*good, PackUnitShot), 0u);
}

// A tank's splash spares its own side; an exploding vehicle hurts everyone near, whatever their side.
TEST_F(Combat, SplashSparesTheAttackersSideButAnExplosionSparesNobody) {
    kaServerUnit& tank = Place("Tank", *good, {60, 70});
    kaServerUnit& target = Place("Soldier", *evil, {66, 70});
    // Both neighbours stand one cell from the target, so the difference in damage comes from their
    // side and not from their distance.
    kaServerUnit& theirNeighbour = Place("Soldier", *evil, {67, 70});
    kaServerUnit& ourNeighbour = Place("Soldier", *good, {66, 71});
    Attack(tank, target);
    ASSERT_TRUE(TickUntil([&] { return Count(*good, PackUnitShot) > 0; }, 100));
    EXPECT_LT(theirNeighbour.GetHealth(), theirNeighbour.GetTemplate()->hitPoints);
    EXPECT_FLOAT_EQ(ourNeighbour.GetHealth(), ourNeighbour.GetTemplate()->hitPoints);

    // The second scene lies ten rows away from the first fight.
    kaServerUnit& car = Place("Hummer", *evil, {66, 80});
    kaServerUnit& passerBy = Place("Soldier", *good, {67, 80});
    car.SetHealth(1);
    const uint32_t carId = car.GetId();
    Attack(Place("Gunner", *good, {60, 80}), car);
    // The blast is 500 / 20 = 25, or about 22.3 after armour, which leaves the passer-by near 77.7
    // although its own side destroyed the car.
    ASSERT_TRUE(TickUntil([&] { return IsGone(carId); }, 20));
    // 500 / (2 x 10 world units), softened by armour 2.
    EXPECT_NEAR(passerBy.GetHealth(), 100 - 25 / 1.12f, 1e-3);
}

TEST_F(Combat, AMoveOrderWithTheAttackMoveFlagIsAnAttackMove) {
    kaServerUnit& soldier = Place("Soldier", *good, {60, 70});
    kaNetPacket packet;
    // The fields must be written in the order in which the handler reads them, so a change of the
    // packet's layout has to be repeated here.
    packet.Begin(PackUnitMoveRequest);
    packet.WriteU32(soldier.GetId());
    packet.WriteU8(1);
    packet.WriteU8(0);
    packet.WritePoint({75, 70});
    packet.WriteU8(1);
    packet.WriteU16(1);
    kaNetPacket received = AsReceived(packet);
    // The handler is called directly; the soldier has no other order, so the new one is current
    // without a tick.
    ASSERT_TRUE(svrUnitOrders::Move(*server, *good, received));
    EXPECT_EQ(soldier.GetCurrentCommandType(), UnitCommandType::WalkAttack);
}

} // namespace
} // namespace Tests
