/*
 * Writes walk, patrol and follow commands to memory and reads them back, both as saved and after
 * the world or the bytes have changed. A record names units by id, and loading looks them up among
 * the units that exist then. A missing owner therefore fails the load, while a missing follow
 * target does not and is left for the command to deal with once it runs.
 */
#include "Game/Server/Commands/svrUnitFollowCommand.h"
#include "Game/Server/Commands/svrUnitPatrolCommand.h"
#include "Game/Server/Commands/svrUnitWalkToCommand.h"
#include "Tests/Game/Common/Units/MemoryStream.h"
#include "Tests/Support/Simulation/UnitsTest.h"

#include <gtest/gtest.h>

namespace Tests {
namespace {

class SavedCommands : public UnitsTest {
protected:
    static std::vector<uint8_t> Written(std::unique_ptr<svrUnitBaseCommand>& command) {
        MemoryStream stream;
        SerializeCommandWithType(stream, command);
        return stream.Bytes();
    }

    // For records that must load in full. Tests that expect a failure open their own stream, so
    // that they can look at its error text and the command afterwards.
    static std::unique_ptr<svrUnitBaseCommand> Read(const std::vector<uint8_t>& bytes) {
        MemoryStream stream(bytes);
        std::unique_ptr<svrUnitBaseCommand> command;
        SerializeCommandWithType(stream, command);
        EXPECT_EQ(stream.Left(), 0u);
        return command;
    }

    kaServerUnit& soldier = Place("Soldier", *good, {60, 70});
};

TEST_F(SavedCommands, ACommandReadsBackAsTheSameRecord) {
    std::vector<std::unique_ptr<svrUnitBaseCommand>> saved;
    saved.push_back(std::make_unique<svrUnitWalkToCommand>(soldier, UnitCell{70, 72}, true));
    // Without a second cell, so the mark for no cell has to survive the round trip too.
    saved.push_back(std::make_unique<svrUnitPatrolCommand>(soldier, UnitCell{66, 70}, kaBaseUnit::kNoCell));
    saved.push_back(
        std::make_unique<svrUnitFollowCommand>(soldier, Place("Soldier", *good, {64, 64}).GetId()));
    for (std::unique_ptr<svrUnitBaseCommand>& command : saved) {
        const std::vector<uint8_t> bytes = Written(command);
        std::unique_ptr<svrUnitBaseCommand> read = Read(bytes);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->GetType(), command->GetType());
        // The record holds only an id; loading must turn it back into the very same unit.
        EXPECT_EQ(read->GetUnit(), &soldier);
        EXPECT_EQ(Written(read), bytes);
    }
}

TEST_F(SavedCommands, TypeNoneIsNoCommandAndAnUnknownTypeFailsTheLoad) {
    // Type 0 is a whole record in four bytes: nothing follows it, and Read checks that nothing is
    // left.
    EXPECT_EQ(Read({0, 0, 0, 0}), nullptr);
    // The type is stored with its lowest byte first, so this is type 24, which no command has.
    MemoryStream stream(std::vector<uint8_t>{24, 0, 0, 0, 1, 0, 0, 0});
    std::unique_ptr<svrUnitBaseCommand> command;
    EXPECT_THROW(SerializeCommandWithType(stream, command), wkStreamExceptionReport);
    EXPECT_EQ(
        stream.GetErrorText(),
        "Unknown Unit command type was read, maybe savegame file invalid or from previous game version");
    EXPECT_EQ(command, nullptr);
}

TEST_F(SavedCommands, ACommandOfAUnitThatIsGoneFailsTheLoad) {
    std::unique_ptr<svrUnitBaseCommand> walk =
        std::make_unique<svrUnitWalkToCommand>(soldier, UnitCell{70, 72}, true);
    const std::vector<uint8_t> bytes = Written(walk);
    // Removed after the record was written, so the bytes are intact and only the search for the
    // unit can fail.
    server->RemoveUnit(static_cast<int32_t>(soldier.GetId()), false);
    MemoryStream stream(bytes);
    std::unique_ptr<svrUnitBaseCommand> command;
    EXPECT_THROW(SerializeCommandWithType(stream, command), wkStreamException);
}

// A game saved while a queued follow's target was already gone must still load.
TEST_F(SavedCommands, AFollowWhoseTargetIsGoneLoadsAndEndsAsInPlay) {
    kaServerUnit& leader = Place("Soldier", *good, {64, 64});
    std::unique_ptr<svrUnitBaseCommand> follow =
        std::make_unique<svrUnitFollowCommand>(soldier, leader.GetId());
    const std::vector<uint8_t> bytes = Written(follow);
    server->RemoveUnit(static_cast<int32_t>(leader.GetId()), false);
    std::unique_ptr<svrUnitBaseCommand> read = Read(bytes);
    ASSERT_NE(read, nullptr);
    // The loaded command is accepted into the queue like a fresh one, and one tick is enough for
    // it to notice that its target is gone and end.
    soldier.QueueCommand(std::move(read));
    Tick();
    EXPECT_EQ(soldier.GetCommandCount(), 0u);
}

} // namespace
} // namespace Tests
