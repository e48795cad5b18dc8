#include "Tests/Support/Simulation/SimulationTest.h"

#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Server/Commands/svrUnitStopCommand.h"
#include "Game/Server/Core/svrScheduledEventChanges.h"
#include "Game/Server/Core/svrScheduledEventKinds.h"

namespace Tests {
namespace {

class ChangeEvents : public SimulationTest {
protected:
    void SetUp() override {
        ASSERT_NE(MakeServer(), nullptr);
        good = &AddPlayer(1, 1, static_cast<uint32_t>(PlayerType::Network));
        evil = &AddPlayer(2, 2, static_cast<uint32_t>(PlayerType::Network));
    }
    int32_t Id(const kaServerUnit& unit) const { return static_cast<int32_t>(unit.GetId()); }

    RecordingPlayer* good = nullptr;
    RecordingPlayer* evil = nullptr;
};

TEST_F(ChangeEvents, AChangeOfOwnerHandsTheUnitOverAndTellsEveryClient) {
    RecordingUnit& soldier = AddUnit("Soldier", 1, {50, 70});
    Server().ScheduleChangeUnit(Id(soldier), 2);
    Server().Tick();
    EXPECT_EQ(soldier.GetOwner(), 2);
    EXPECT_EQ(evil->FindUnit(Id(soldier)), &soldier);
    EXPECT_EQ(good->FindUnit(Id(soldier)), nullptr);
    EXPECT_EQ(good->Count(PackUnitChanged), 1u);
    EXPECT_EQ(Server().GetScheduledEvents().GetCount(), 0u);
}

TEST_F(ChangeEvents, AChangeWithNothingToDoOrNoTemplateStaysInTheList) {
    RecordingUnit& soldier = AddUnit("Soldier", 1, {50, 70});
    Server().ScheduleChangeUnit(Id(soldier), 1);
    Server().ScheduleEvent(std::make_unique<svrScheduledEvent_ChangeUnit>(
        Id(soldier), 2, false, "Nobody", svrScheduledEvent_ChangeUnit::kKeep));
    for (int i = 0; i < 3; ++i)
        Server().Tick();
    EXPECT_EQ(Server().GetScheduledEvents().GetCount(), 2u);
    EXPECT_EQ(soldier.GetOwner(), 1);
}

TEST_F(ChangeEvents, AChangeOfTemplateMakesANewUnitUnderTheSameId) {
    RecordingUnit& soldier = AddUnit("Soldier", 1, {50, 70});
    const int32_t id = Id(soldier);
    soldier.SetVar("hero", "yes");
    Server().ScheduleEvent(std::make_unique<svrScheduledEvent_ChangeUnit>(
        id, 1, false, "NurseWoman", svrScheduledEvent_ChangeUnit::kAnySide));
    Server().Tick();
    kaServerUnit* nurse = Server().GetUnit(id);
    ASSERT_NE(nurse, nullptr);
    EXPECT_EQ(nurse->GetTemplate()->name, "NurseWoman");
    EXPECT_EQ(nurse->GetCell(), (UnitCell{50, 70}));
    EXPECT_EQ(nurse->GetVar("hero"), "yes");
    EXPECT_EQ(good->FindUnit(id), nurse);
}

TEST_F(ChangeEvents, ANewOrderReachesAUnitAndOneForAUnitThatIsGoneFinishes) {
    RecordingUnit& soldier = AddUnit("Soldier", 1, {50, 70});
    const int32_t id = Id(soldier);
    Server().ScheduleEvent(std::make_unique<svrScheduledEvent_ChangeCommand>(
        id, true, std::make_unique<svrUnitStopCommand>(soldier)));
    Server().Tick();
    EXPECT_EQ(Server().GetScheduledEvents().GetCount(), 0u);
    Server().ScheduleEvent(std::make_unique<svrScheduledEvent_ChangeCommand>(
        id, false, std::make_unique<svrUnitStopCommand>(soldier)));
    Server().RemoveUnit(id, false);
    Server().Tick();
    EXPECT_EQ(Server().GetScheduledEvents().GetCount(), 0u);
}

TEST_F(ChangeEvents, AKillCountsTheKillAndTheLossOnce) {
    RecordingUnit& soldier = AddUnit("Soldier", 1, {50, 70});
    RecordingUnit& thug = AddUnit("Thug", 2, {52, 70});
    Server().ScheduleEvent(std::make_unique<svrScheduledEvent_KillUnit>(Id(thug), Id(soldier), false));
    Server().ScheduleEvent(std::make_unique<svrScheduledEvent_KillUnit>(Id(thug), Id(soldier), false));
    EXPECT_EQ(good->GetStatistics().killed, 1u);
    EXPECT_EQ(evil->GetStatistics().lostUnits, 1u);
}

} // namespace
} // namespace Tests
