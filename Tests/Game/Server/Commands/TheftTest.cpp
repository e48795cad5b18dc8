// Money taken at once or over time, the thief caught or getting away, a building sabotaged at the cost of
// the saboteur's life, and the touch that leaves an influence.
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Server/Commands/svrUnitHeistCommand.h"
#include "Game/Server/Commands/svrUnitPickpocketCommand.h"
#include "Game/Server/Commands/svrUnitSabotageCommand.h"
#include "Game/Server/Commands/svrUnitTouchCommand.h"
#include "Game/Server/Core/svrServer.h"
#include "Tests/Game/Server/Commands/CommandFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Tests {
namespace {

// The thief and its mark stand on neighbouring cells, so a theft needs no walk first and can take
// effect while it is being queued.
class Theft : public CommandTest {
protected:
    kaServerUnit& thief = Place("Thief", *evil, {60, 70});
    kaServerUnit& mark = Place("Soldier", *good, {61, 70});

    void Heist(const kaServerUnit& target, float chance, float seconds = 1) {
        thief.QueueCommand(
            std::make_unique<svrUnitHeistCommand>(thief, target.GetId(), "Heist", 1000, chance, seconds));
    }
};

TEST_F(Theft, ADrawnAmountLiesBetweenItsBoundsInTenThousandSteps) {
    // Never queued: it is here only for its RandomAmount, so no money changes hands.
    svrUnitPickpocketCommand command(thief, mark.GetId(), "Pickpocket", 0);
    for (int i = 0; i < 200; ++i) {
        const float amount = command.RandomAmount(300, 3000);
        ASSERT_GE(amount, 300);
        ASSERT_LT(amount, 3000);
        // The range of 2700 divided into 10000 steps gives 0.27 a step. A draw of 300.54 is step
        // 2, and the small tolerance below allows for float rounding.
        const float steps = (amount - 300) / 0.27f;
        EXPECT_NEAR(steps, std::round(steps), 0.02f);
    }
    // Equal bounds leave no range to draw from and give the bound itself.
    EXPECT_FLOAT_EQ(command.RandomAmount(5, 5), 5);
}

// The victim never loses more than it has, and a victim in debt loses nothing.
TEST_F(Theft, APickpocketTakesAtMostWhatTheVictimHas) {
    struct Case {
        float victimMoney, most;
        float least, highest;
    };
    // The draw lies between a tenth of the most and the most, so 300 gives 30 to 300. With 3000
    // even the lowest draw, 300, is more than the victim's 100, so exactly 100 is taken.
    for (const Case& c : {Case{5000, 300, 30, 300}, Case{100, 3000, 100, 100}, Case{-50, 300, 0, 0}}) {
        SCOPED_TRACE(c.victimMoney);
        good->SetMoney(c.victimMoney);
        evil->SetMoney(0);
        thief.SetCamouflaged(true);
        evil->Forget();
        thief.QueueCommand(
            std::make_unique<svrUnitPickpocketCommand>(thief, mark.GetId(), "Pickpocket", c.most));
        const float taken = evil->GetMoney();
        EXPECT_GE(taken, c.least);
        EXPECT_LE(taken, c.highest);
        // The victim loses exactly what the thief gains; no money appears or is lost on the way.
        EXPECT_FLOAT_EQ(good->GetMoney(), c.victimMoney - taken);
        // The message comes in every case, also when the victim is in debt and nothing was taken.
        EXPECT_EQ(evil->Messages(), std::vector<uint32_t>{75});
        Tick();
        // The theft gives the thief away: the camouflage set before it is gone after the next
        // tick.
        EXPECT_FALSE(thief.IsCamouflaged());
        Tick();
    }
}

TEST_F(Theft, ARobberIsHiddenUntilItGetsAwayOrIsCaught) {
    kaServerUnit& bank = Hall("Bank", *good);
    struct Case {
        float chance;
        uint32_t message;
    };
    // The chance is in percent, so 100 and 0 take the luck out of the test: the first robber
    // always gets away, the second is always caught.
    for (const Case& c : {Case{100, 74}, Case{0, 61}}) {
        SCOPED_TRACE(c.chance);
        kaServerUnit& robber = Place("Thief", *evil, kBesideHall);
        // A caught robber is removed from the game, so from here on it is looked up by id and the
        // reference is not used after the wait.
        const uint32_t robberId = robber.GetId();
        evil->SetMoney(0);
        evil->Forget();
        robber.QueueCommand(
            std::make_unique<svrUnitHeistCommand>(robber, bank.GetId(), "Heist", 1000, c.chance, 1));
        EXPECT_FALSE(robber.IsOnMap());
        // IsGone has to be asked first, since a robber that was removed has no queue to look at.
        ASSERT_TRUE(
            TickUntil([&] { return IsGone(robberId) || Unit(robberId)->GetCommandCount() == 0; }, 30));
        Tick();
        EXPECT_EQ(evil->Messages(), std::vector<uint32_t>{c.message});
        if (c.chance == 100) {
            EXPECT_TRUE(Unit(robberId)->IsOnMap());
            // A tenth of the most, 1000, is the least a successful robbery brings.
            EXPECT_GE(evil->GetMoney(), 100);
        } else {
            EXPECT_TRUE(IsGone(robberId));
            EXPECT_FLOAT_EQ(evil->GetMoney(), 0);
        }
    }
}

// A robbery that ends without an outcome brings the thief back where it stood.
TEST_F(Theft, AnInterruptedRobberyPutsTheThiefBack) {
    for (const bool removeBuilding : {false, true}) {
        SCOPED_TRACE(removeBuilding ? "building removed" : "queue cleared");
        kaServerUnit& target = removeBuilding ? Hall("Bank", *good) : mark;
        // Ten seconds are 100 ticks, so three ticks later the robbery is still under way and the
        // thief still hidden. The thief is used again in the second round, which needs it back on
        // the map with an empty queue.
        Heist(target, 100, 10);
        Tick(3);
        ASSERT_FALSE(thief.IsOnMap());
        evil->Forget();
        if (removeBuilding)
            server->RemoveUnit(static_cast<int32_t>(target.GetId()), false);
        else
            thief.ClearCommands();
        Tick();
        EXPECT_TRUE(thief.IsOnMap());
        EXPECT_EQ(thief.GetCommandCount(), 0u);
        // Exactly one stop: the effect must end for the clients, and must not be ended twice.
        EXPECT_EQ(Count(*evil, PackAbilityEffectStop), 1u);
    }
}

TEST_F(Theft, SabotageHurtsEveryoneInsideAndCostsTheSaboteurItsLife) {
    struct Case {
        float health, damage;
        bool destroyed;
    };
    // 500 hit points less 400 leave the bank standing with 100; 300 less 400 bring it down.
    for (const Case& c : {Case{500, 400, false}, Case{300, 400, true}}) {
        SCOPED_TRACE(c.health);
        kaServerUnit& bank = Hall("Bank", *good);
        // Both ids are kept because the bank and the saboteur may be gone by the time they are
        // checked.
        const uint32_t bankId = bank.GetId();
        kaServerUnit& clerk = Place("Soldier", *good, kBesideHall);
        PutInside(clerk, bank);
        bank.SetHealth(c.health);
        kaServerUnit& saboteur = Place("Saboteur", *evil, kBesideHall);
        const uint32_t saboteurId = saboteur.GetId();
        saboteur.QueueCommand(
            std::make_unique<svrUnitSabotageCommand>(saboteur, bankId, "Sabotage", c.damage));
        // Asked before any tick: the damage falls while the command is being queued.
        EXPECT_EQ(IsGone(bankId), c.destroyed);
        if (c.destroyed) {
            // Halved to 50, then let out and hurt by the escape: 30 % of its 100 hit points.
            EXPECT_NEAR(clerk.GetHealth(), 20, 1e-4);
            EXPECT_TRUE(clerk.IsOnMap());
            EXPECT_EQ(clerk.GetContainerId(), kaBaseUnit::kNoId);
        } else {
            EXPECT_FLOAT_EQ(clerk.GetHealth(), 50);
            EXPECT_FLOAT_EQ(bank.GetHealth(), 100);
            // Clears the place for the next round, which puts its own bank there.
            server->RemoveUnit(static_cast<int32_t>(bankId), true);
        }
        // The saboteur does not vanish at once; its removal takes up to two ticks.
        Tick(2);
        EXPECT_TRUE(IsGone(saboteurId));
    }
}

TEST_F(Theft, SabotageOfAVanishedBuildingSparesTheSaboteur) {
    kaServerUnit& saboteur = Place("Saboteur", *evil, kBesideHall);
    // No unit has this id, so the command finds no target. The life is the price of a sabotage
    // that happens, and here none does.
    saboteur.QueueCommand(std::make_unique<svrUnitSabotageCommand>(saboteur, 99999, "Sabotage", 400));
    Tick(3);
    EXPECT_FALSE(saboteur.IsDying());
    EXPECT_EQ(saboteur.GetCommandCount(), 0u);
}

TEST_F(Theft, ATouchLeavesItsInfluenceAndAnUnknownOneNothing) {
    thief.QueueCommand(std::make_unique<svrUnitTouchCommand>(thief, mark.GetId(), "Poison", "Poison"));
    EXPECT_TRUE(mark.HasInfluence("Poison"));
    Tick();
    // Drops the effect packets of the first touch, so that the count below sees only the second.
    evil->Forget();
    thief.QueueCommand(
        std::make_unique<svrUnitTouchCommand>(thief, mark.GetId(), "Poison", "NoSuchInfluence"));
    // Checked without a tick: a touch with an unknown influence ends while it is being queued,
    // before any effect is shown.
    EXPECT_EQ(thief.GetCommandCount(), 0u);
    EXPECT_EQ(Count(*evil, PackAbilityEffectStart), 0u);
}

} // namespace
} // namespace Tests
