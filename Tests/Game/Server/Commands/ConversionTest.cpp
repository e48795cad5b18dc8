// Units change hands or kinds: affliction, coercion, possession and recruitment by spirit, on the
// shipped evil mystics, lost souls and preachers.
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Server/Commands/svrUnitAfflictionCommand.h"
#include "Game/Server/Commands/svrUnitCoercionCommand.h"
#include "Game/Server/Commands/svrUnitPossesionCommand.h"
#include "Game/Server/Commands/svrUnitRecruitCommand.h"
#include "Game/Server/Commands/svrUnitStopCommand.h"
#include "Game/Server/Core/svrServer.h"
#include "Tests/Game/Server/Commands/CommandFixture.h"

#include <gtest/gtest.h>

namespace Tests {
namespace {

class Conversion : public CommandTest {
protected:
    Conversion() : neutral(AddNeutralPlayer()) {}

    template <typename Command>
    void Use(kaServerUnit& user, const kaServerUnit& target, const char* ability) {
        user.QueueCommand(std::make_unique<Command>(user, target.GetId(), ability));
    }

    ListeningPlayer& neutral;
};

// An evil user makes the target the plain kind it came from when the roll beats its spirit (0 here
// always does); a good one turns only an evil spirit into a civilian. The unit keeps its id.
TEST_F(Conversion, AfflictionTurnsTheTargetIntoANeutralOfAnotherKind) {
    struct Case {
        ListeningPlayer* user;
        const char* userKind;
        ListeningPlayer* owner;
        const char* targetKind;
        const char* becomes; // null: message 68
    };
    const Case cases[] = {
        {evil, "Overseer", good, "Soldier", "CivilianSoldier"},
        {good, "Priest", evil, "EvilSpirit", "CivilianMan"},
        {good, "Priest", evil, "Thug", nullptr},
    };
    int16_t row = 60;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.targetKind);
        kaServerUnit& user = Place(c.userKind, *c.user, {60, row});
        kaServerUnit& target = Place(c.targetKind, *c.owner, {61, row});
        row = static_cast<int16_t>(row + 4);
        target.SetSpirit(0);
        const uint32_t id = target.GetId();
        c.user->Forget();
        Use<svrUnitAfflictionCommand>(user, target, "Affliction");
        ASSERT_NE(Unit(id), nullptr);
        if (c.becomes) {
            EXPECT_EQ(Unit(id)->GetTemplate()->name, c.becomes);
            EXPECT_EQ(Unit(id)->GetOwner(), 0u);
            EXPECT_TRUE(c.user->Messages().empty());
        } else {
            EXPECT_EQ(Unit(id)->GetTemplate()->name, c.targetKind);
            EXPECT_EQ(c.user->Messages(), std::vector<uint32_t>{68});
        }
        EXPECT_EQ(Count(*c.user, PackAbilityEffectStop), 1u);
        Tick();
    }
}

// Removing the user in the middle of its own command would delete it there.
TEST_F(Conversion, AfflictionAndPossessionOfTheUserItselfDoNothing) {
    kaServerUnit& overseer = Place("Overseer", *evil, {60, 70});
    kaServerUnit& soul = Place("LostSoul", *evil, {64, 70});
    Use<svrUnitAfflictionCommand>(overseer, overseer, "Affliction");
    Use<svrUnitPossesionCommand>(soul, soul, "Possesion");
    Tick(2);
    EXPECT_EQ(overseer.GetTemplate()->name, "Overseer");
    EXPECT_EQ(soul.GetTemplate()->name, "LostSoul");
    EXPECT_FALSE(soul.IsDying());
}

TEST_F(Conversion, ACoercedSoldierServesTheCoercersPlayerAndTurnsAggressive) {
    kaServerUnit& overseer = Place("Overseer", *evil, {60, 70});
    kaServerUnit& soldier = Place("Soldier", *good, {61, 70});
    soldier.SetSpirit(70);
    const uint32_t id = soldier.GetId();
    // Started within a tick, as an ability's approach chain starts it.
    overseer.QueueCommand(std::make_unique<svrUnitStopCommand>(overseer));
    Use<svrUnitCoercionCommand>(overseer, soldier, "Coercion");
    Tick(3);
    kaServerUnit& coerced = *Unit(id);
    EXPECT_EQ(coerced.GetOwner(), evil->GetId());
    EXPECT_EQ(coerced.GetSide(), SideEvil);
    EXPECT_EQ(coerced.GetTemplate()->name, "Soldier");
    EXPECT_TRUE(coerced.IsAggressive());
    ASSERT_EQ(overseer.GetInsideCount(), 2u);
    EXPECT_EQ(overseer.GetInsideUnit(0), good->GetId());
    EXPECT_EQ(overseer.GetInsideUnit(1), id);
}

// A lost soul needs no roll; its target becomes an imp of its player under the same id, and it dies.
TEST_F(Conversion, APossessedUnitBecomesAnImpAndThePossessorDies) {
    kaServerUnit& soul = Place("LostSoul", *evil, {60, 70});
    kaServerUnit& victim = Place("Soldier", *good, {61, 70});
    victim.SetSpirit(0);
    const uint32_t soulId = soul.GetId(), victimId = victim.GetId();
    Use<svrUnitPossesionCommand>(soul, victim, "Possesion");
    ASSERT_NE(Unit(victimId), nullptr);
    EXPECT_EQ(Unit(victimId)->GetTemplate()->name, "Imp");
    EXPECT_EQ(Unit(victimId)->GetOwner(), evil->GetId());
    Tick(2);
    EXPECT_TRUE(IsGone(soulId));
}

class Recruitment : public Conversion {
protected:
    kaServerUnit& preacher = Place("Preacher", *good, {60, 70});
    kaServerUnit& walker = Place("CivilianMan", neutral, {64, 70});

    void Recruit(float amount) {
        preacher.AddInsideUnit(walker.GetId());
        preacher.QueueCommand(
            std::make_unique<svrUnitRecruitCommand>(preacher, walker.GetId(), "Recruit", amount, 500));
    }
};

TEST_F(Recruitment, ThePreacherWalksUpAndRaisesTheSpiritPulseByPulse) {
    walker.SetSpirit(20);
    Recruit(5);
    ASSERT_TRUE(TickUntil([&] { return walker.GetSpirit() >= 30; }));
    EXPECT_EQ(preacher.GetState(), StateRecruiting);
    EXPECT_EQ(walker.GetState(), StateBeingRecruited);
    EXPECT_EQ(walker.GetRecruiter(), good->GetId());
    EXPECT_FALSE(good->Of(PackUnitAttribute).empty());
}

TEST_F(Recruitment, ARecruitmentEndsQuietlyWhenTheTargetDisappears) {
    Recruit(5);
    ASSERT_TRUE(TickUntil([&] { return preacher.GetState() == StateRecruiting; }));
    good->Forget();
    server->RemoveUnit(static_cast<int32_t>(walker.GetId()), false);
    Tick();
    EXPECT_EQ(preacher.GetCommandCount(), 0u);
    EXPECT_EQ(preacher.GetState(), StateIdle);
    EXPECT_EQ(Count(*good, PackAbilityEffectStop), 1u);
    EXPECT_EQ(Count(*good, PackUnitRecruit), 1u);
    EXPECT_TRUE(good->Messages().empty());
}

// The pulse that would carry the target over to the good side needs housing for it.
TEST_F(Recruitment, WithHousingFullTheTargetIsNotTakenOver) {
    walker.SetSpirit(58.9f);
    good->SetMaxCap(0);
    Recruit(0.2f);
    ASSERT_TRUE(TickUntil([&] { return preacher.GetCommandCount() == 0; }));
    EXPECT_FLOAT_EQ(walker.GetSpirit(), 58.9f);
    EXPECT_EQ(good->Messages(), std::vector<uint32_t>{52});
}

} // namespace
} // namespace Tests
