/*
 * Drives the server's list of scheduled events: changes of a unit's owner or template, new
 * commands, kills and the end of the game. Most tests schedule an event, turn a tick by hand and
 * then look at the unit, at the recording players and at the number of events left. A finished
 * event leaves the list while one that could not act stays, so that number tells the two apart.
 * The last two tests pass the list through a memory stream, once with good bytes and once with
 * broken ones.
 */
#include "NetworkPlayersGame.h"

#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Server/Commands/svrUnitStopCommand.h"
#include "Game/Server/Core/svrScheduledEventChanges.h"
#include "Game/Server/Core/svrScheduledEventKinds.h"
#include "Game/Server/Core/svrScheduledEventList.h"
#include "Tests/Game/Common/Units/MemoryStream.h"

namespace Tests {
namespace {

using ChangeEvents = NetworkPlayersGame;

TEST_F(ChangeEvents, AChangeOfOwnerHandsTheUnitOverAndTellsEveryClient) {
    RecordingUnit& soldier = AddUnit("Soldier", 1, {50, 70});
    Server().ScheduleChangeUnit(Id(soldier), 2);
    Server().Tick();
    EXPECT_EQ(soldier.GetOwner(), 2);
    // The same unit object survives a change of owner: its address is now found under player 2 and
    // no longer under player 1.
    EXPECT_EQ(evil->FindUnit(Id(soldier)), &soldier);
    EXPECT_EQ(good->FindUnit(Id(soldier)), nullptr);
    EXPECT_EQ(good->Count(PackUnitChanged), 1u);
    EXPECT_EQ(Server().GetScheduledEvents().GetCount(), 0u);
}

TEST_F(ChangeEvents, AChangeWithNothingToDoOrNoTemplateStaysInTheList) {
    RecordingUnit& soldier = AddUnit("Soldier", 1, {50, 70});
    Server().ScheduleChangeUnit(Id(soldier), 1);
    // The first event asks for the owner the soldier already has; this one does ask for a new
    // owner, but names a template that cannot be found, so the owner must stay 1 as well.
    Server().ScheduleEvent(std::make_unique<svrScheduledEvent_ChangeUnit>(
        Id(soldier), 2, false, "Nobody", svrScheduledEvent_ChangeUnit::kKeep));
    // Several ticks, so that an event dropped only on a later pass would also show in the count.
    for (int i = 0; i < 3; ++i)
        Server().Tick();
    EXPECT_EQ(Server().GetScheduledEvents().GetCount(), 2u);
    EXPECT_EQ(soldier.GetOwner(), 1);
}

TEST_F(ChangeEvents, AChangeOfTemplateMakesANewUnitUnderTheSameId) {
    RecordingUnit& soldier = AddUnit("Soldier", 1, {50, 70});
    // Copied before the tick, because the change replaces the unit and the reference may not be
    // used after that.
    const int32_t id = Id(soldier);
    soldier.SetVar("hero", "yes");
    Server().ScheduleEvent(std::make_unique<svrScheduledEvent_ChangeUnit>(
        id, 1, false, "NurseWoman", svrScheduledEvent_ChangeUnit::kAnySide));
    Server().Tick();
    // Looked up again by id. The new unit takes over the cell and the variables set on the old
    // one, and its owner's client knows it too.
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
    // The command needs a live soldier to be built, so the unit is removed only after the event is
    // in the list. The tick then finds no unit for the id, and the event must finish instead of
    // waiting forever.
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
    // The same kill again. No tick is turned, so the counters already move when a kill is
    // scheduled, and the repeat must leave both at 1 rather than 2.
    Server().ScheduleEvent(std::make_unique<svrScheduledEvent_KillUnit>(Id(thug), Id(soldier), false));
    EXPECT_EQ(good->GetStatistics().killed, 1u);
    EXPECT_EQ(evil->GetStatistics().lostUnits, 1u);
}

// The list goes into a saved game as a count and each event's type and record; read back, it writes the
// same bytes again. An event that holds no command stores the command type 0.
TEST_F(ChangeEvents, TheListIsSavedKindByKindAndReadsBackAlike) {
    RecordingUnit& soldier = AddUnit("Soldier", 1, {50, 70});
    RecordingUnit& thug = AddUnit("Thug", 2, {52, 70});
    Server().ScheduleChangeUnit(Id(soldier), 2);
    Server().ScheduleEvent(std::make_unique<svrScheduledEvent_KillUnit>(Id(thug), Id(soldier), true));
    Server().ScheduleEvent(std::make_unique<svrScheduledEvent_GameOver>());
    Server().ScheduleEvent(std::make_unique<svrScheduledEvent_ChangeCommand>(
        Id(soldier), true, std::make_unique<svrUnitStopCommand>(soldier)));
    Server().ScheduleEvent(std::make_unique<svrScheduledEvent_ChangeCommand>(Id(thug), false, nullptr));
    MemoryStream written;
    Server().GetScheduledEvents().Serialize(written);
    const std::vector<uint8_t>& bytes = written.Bytes();
    // The last event takes 4 bytes of type, 4 of id, 1 flag and 4 of command type, 13 in all;
    // without this check the iterator below could point before the buffer.
    ASSERT_GE(bytes.size(), 13u);
    // The low byte of the 32-bit count, which is stored low byte first.
    EXPECT_EQ(bytes[0], 5);
    // The last event: type 4, the thug's id, no clearing, command type 0.
    const std::vector<uint8_t> last = {4, 0, 0, 0, static_cast<uint8_t>(Id(thug)), 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::vector<uint8_t>(bytes.end() - 13, bytes.end()), last);

    svrScheduledEventList restored;
    // A stream made from bytes reads and an empty one writes, so one Serialize serves both
    // directions.
    MemoryStream reader(bytes);
    restored.Serialize(reader);
    EXPECT_EQ(reader.Left(), 0u);
    ASSERT_EQ(restored.GetCount(), 5u);
    const ScheduledEventType types[] = {ScheduledEventType::ChangeUnit, ScheduledEventType::KillUnit,
                                        ScheduledEventType::GameOver, ScheduledEventType::ChangeCommand,
                                        ScheduledEventType::ChangeCommand};
    for (uint32_t i = 0; i < restored.GetCount(); ++i)
        EXPECT_EQ(restored[i].GetType(), types[i]);
    // Writing the restored list again also compares the ids, flags and commands, which have no
    // check of their own here.
    MemoryStream again;
    restored.Serialize(again);
    EXPECT_EQ(again.Bytes(), bytes);
}

TEST_F(ChangeEvents, AnUnknownEventOrCommandTypeFailsTheRead) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* error;
    };
    // Each input holds a count of 1 and one event. The second is a command change for unit 7 with
    // its flag set, so the read gets past the event type and fails only at the command.
    const Case cases[] = {
        {"event type 5", {1, 0, 0, 0, 5, 0, 0, 0}, "Failed to restore scheduled server event."},
        {"command type 24",
         {1, 0, 0, 0, 4, 0, 0, 0, 7, 0, 0, 0, 1, 24, 0, 0, 0},
         "Unknown Unit command type was read, maybe savegame file invalid or from previous game version"},
    };
    for (const Case& broken : cases) {
        SCOPED_TRACE(broken.name);
        svrScheduledEventList list;
        MemoryStream reader(broken.bytes);
        EXPECT_THROW(list.Serialize(reader), wkStreamExceptionReport);
        // The text stays in the stream after the throw and can be read there.
        EXPECT_EQ(reader.GetErrorText(), broken.error);
    }
}

} // namespace
} // namespace Tests
