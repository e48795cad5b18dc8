// The saved records of the combat, attack-move, building, conversion, healing and theft commands: each reads
// back as its own type with the same bytes.
#include "Game/Server/Commands/svrUnitAfflictionCommand.h"
#include "Game/Server/Commands/svrUnitCoercionCommand.h"
#include "Game/Server/Commands/svrUnitDetoxCommand.h"
#include "Game/Server/Commands/svrUnitDivineHealCommand.h"
#include "Game/Server/Commands/svrUnitEnterCommand.h"
#include "Game/Server/Commands/svrUnitEnterToCommand.h"
#include "Game/Server/Commands/svrUnitHealCommand.h"
#include "Game/Server/Commands/svrUnitHeistCommand.h"
#include "Game/Server/Commands/svrUnitLeaveCommand.h"
#include "Game/Server/Commands/svrUnitMountTurretCommand.h"
#include "Game/Server/Commands/svrUnitPickpocketCommand.h"
#include "Game/Server/Commands/svrUnitPossesionCommand.h"
#include "Game/Server/Commands/svrUnitRecruitCommand.h"
#include "Game/Server/Commands/svrUnitSabotageCommand.h"
#include "Game/Server/Commands/svrUnitShootCommand.h"
#include "Game/Server/Commands/svrUnitTouchCommand.h"
#include "Game/Server/Commands/svrUnitWalkAttackCommand.h"
#include "Tests/Game/Common/Units/MemoryStream.h"
#include "Tests/Game/Server/Commands/CommandFixture.h"

#include <gtest/gtest.h>

namespace Tests {
namespace {

class SavedUnitCommands : public CommandTest {
protected:
    // Writing and reading go through the same function, and the stream decides the direction: an
    // empty one collects the record, one made from bytes gives it back. That is why the command is
    // taken by a reference that is not const.
    static std::vector<uint8_t> Written(std::unique_ptr<svrUnitBaseCommand>& command) {
        MemoryStream stream;
        SerializeCommandWithType(stream, command);
        return stream.Bytes();
    }

    kaServerUnit& unit = Place("Soldier", *good, {60, 70});
    // Only the id is kept, because the commands name their target by id.
    uint32_t other = Place("Soldier", *evil, {64, 70}).GetId();
};

TEST_F(SavedUnitCommands, EachCommandReadsBackAsItsOwnTypeAndRecord) {
    // These commands are never queued; they are built only to be written, so none of them acts on
    // the units.
    std::vector<std::unique_ptr<svrUnitBaseCommand>> saved;
    saved.push_back(std::make_unique<svrUnitShootCommand>(unit, other, true));
    saved.push_back(std::make_unique<svrUnitEnterCommand>(unit, other, 12, 300.0f, 4.0f));
    saved.push_back(std::make_unique<svrUnitEnterToCommand>(unit, other, true, 5.0f));
    saved.push_back(std::make_unique<svrUnitLeaveCommand>(unit, true, other, false));
    saved.push_back(std::make_unique<svrUnitRecruitCommand>(unit, other, "Recruit", 2.0f, 500.0f));
    saved.push_back(std::make_unique<svrUnitHealCommand>(unit, other, "Heal", 20.0f, 1000.0f));
    saved.push_back(std::make_unique<svrUnitTouchCommand>(unit, other, "Poison", "Poison"));
    saved.push_back(std::make_unique<svrUnitDetoxCommand>(unit, other, "Detox"));
    saved.push_back(std::make_unique<svrUnitDivineHealCommand>(unit, other, "DivineHeal"));
    saved.push_back(std::make_unique<svrUnitSabotageCommand>(unit, other, "Sabotage", 400.0f));
    saved.push_back(std::make_unique<svrUnitPickpocketCommand>(unit, other, "Pickpocket", 300.0f));
    saved.push_back(std::make_unique<svrUnitPossesionCommand>(unit, other, "Possesion"));
    saved.push_back(std::make_unique<svrUnitAfflictionCommand>(unit, other, "Affliction"));
    saved.push_back(std::make_unique<svrUnitCoercionCommand>(unit, other, "Coercion"));
    saved.push_back(std::make_unique<svrUnitHeistCommand>(unit, other, "Heist", 1000.0f, 50.0f, 8.0f));
    saved.push_back(std::make_unique<svrUnitMountTurretCommand>(unit, UnitCell{61, 70}, 100.0f, 5.0f,
                                                                "MountTurret", "Turret"));
    saved.push_back(std::make_unique<svrUnitWalkAttackCommand>(unit, UnitCell{80, 70}, true));
    for (std::unique_ptr<svrUnitBaseCommand>& command : saved) {
        // Names the command type in a failure, since the same checks run for every entry.
        SCOPED_TRACE(static_cast<uint32_t>(command->GetType()));
        const std::vector<uint8_t> bytes = Written(command);
        MemoryStream stream(bytes);
        std::unique_ptr<svrUnitBaseCommand> read;
        SerializeCommandWithType(stream, read);
        // Nothing may be left over: in a savegame the next record begins right here, and a reader
        // that takes too few bytes would shift everything after it.
        EXPECT_EQ(stream.Left(), 0u);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->GetType(), command->GetType());
        // Writing the loaded command again compares all saved fields at once, without a getter for
        // each: a value lost or swapped in reading gives other bytes.
        EXPECT_EQ(Written(read), bytes);
    }
}

TEST_F(SavedUnitCommands, ARecruitmentWhosePlayerIsGoneFailsTheLoad) {
    std::unique_ptr<svrUnitBaseCommand> recruit =
        std::make_unique<svrUnitRecruitCommand>(unit, other, "Recruit", 2.0f, 500.0f);
    std::vector<uint8_t> bytes = Written(recruit);
    // The sum is 23, the offset of the byte after the name. It holds for this name only: a longer
    // one moves the player byte along.
    const size_t playerByte = 4 + 4 + 4 + 4 + 7; // type, unit, target, name length, "Recruit"
    // Guards the offset: if the layout of the record changes, the test stops here instead of
    // altering some other field.
    ASSERT_EQ(bytes[playerByte], good->GetId());
    // No player in this test has the id 9. The rest of the record stays intact, so the load can
    // fail only on finding the player.
    bytes[playerByte] = 9;
    MemoryStream stream(bytes);
    std::unique_ptr<svrUnitBaseCommand> read;
    EXPECT_THROW(SerializeCommandWithType(stream, read), wkStreamExceptionReport);
    EXPECT_EQ(stream.GetErrorText(),
              "Cannot find player data, maybe savegame file or other game data is invalid");
}

// A record cut short fails the load; the half-read command is only freed.
TEST_F(SavedUnitCommands, ACutShortRecordFailsTheLoadAndFreesTheCommand) {
    // These three carry names, whose length in the record varies, besides their plain numbers.
    std::vector<std::unique_ptr<svrUnitBaseCommand>> saved;
    saved.push_back(std::make_unique<svrUnitRecruitCommand>(unit, other, "Recruit", 2.0f, 500.0f));
    saved.push_back(std::make_unique<svrUnitHealCommand>(unit, other, "Heal", 20.0f, 1000.0f));
    saved.push_back(std::make_unique<svrUnitMountTurretCommand>(unit, UnitCell{61, 70}, 100.0f, 5.0f,
                                                                "MountTurret", "Turret"));
    for (std::unique_ptr<svrUnitBaseCommand>& command : saved) {
        SCOPED_TRACE(static_cast<uint32_t>(command->GetType()));
        const std::vector<uint8_t> bytes = Written(command);
        // Six bytes hold the whole type and half of the unit id, so the type is known but the
        // command's own fields cannot be read. The other length lacks just the last byte, so
        // nearly everything has been read when the load fails.
        for (const size_t kept : {size_t{6}, bytes.size() - 1}) {
            MemoryStream stream(
                std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(kept)));
            std::unique_ptr<svrUnitBaseCommand> read;
            // Accepts any exception, as the two cuts end the reading at different places.
            EXPECT_ANY_THROW(SerializeCommandWithType(stream, read));
            // The caller's pointer stays empty, so a half-read command can never be queued.
            EXPECT_EQ(read, nullptr);
        }
    }
}

} // namespace
} // namespace Tests
