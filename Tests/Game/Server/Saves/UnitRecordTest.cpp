// A server unit's saved record, read into a unit built empty from the same template as a load builds it.
#include "Game/Common/Catalogues/kaItemTemplateManager.h"
#include "Game/Server/Commands/svrUnitShootCommand.h"
#include "Game/Server/Commands/svrUnitWalkToCommand.h"
#include "Game/Server/Influences/kaInfluenceItem.h"
#include "Game/Server/Influences/kaInfluenceTemplateManager.h"
#include "Game/Server/Units/kaServerControllableUnit.h"
#include "Tests/Game/Common/Units/MemoryStream.h"
#include "Tests/Support/Simulation/UnitsTest.h"

#include <cstring>

namespace Tests {
namespace {

class UnitRecord : public UnitsTest {
protected:
    static std::vector<uint8_t> Written(kaServerUnit& unit) {
        MemoryStream stream;
        unit.Serialize(stream);
        return stream.Bytes();
    }
    // A unit of the same template, outside the map, ready for a record.
    std::unique_ptr<kaServerUnit> Empty(const kaServerUnit& like) {
        return std::make_unique<kaServerControllableUnit>(*server, core.get(), like.GetTemplate(),
                                                          kaBaseUnit::kNoId, nullptr, nullptr);
    }
    // A soldier that shoots at an enemy with a walk queued behind, carries two items, is poisoned and
    // holds a script variable.
    kaServerUnit& BusySoldier() {
        kaServerUnit& soldier = Place("Soldier", *good, {60, 70});
        kaServerUnit& enemy = Place("Soldier", *evil, {66, 70});
        soldier.QueueCommand(std::make_unique<svrUnitShootCommand>(soldier, enemy.GetId(), true));
        soldier.QueueCommand(std::make_unique<svrUnitWalkToCommand>(soldier, UnitCell{80, 70}, false));
        soldier.AddInfluence(server->GetInfluenceTemplates()->CloneInfluence("Poison"), false);
        for (uint32_t id = 0, given = 0; id < 400 && given < 2; ++id)
            if (const kaItemTemplate* itemTemplate = server->GetItemTemplates()->FindById(id)) {
                auto item = std::make_unique<kaBaseItem>(*itemTemplate);
                given += soldier.AddItem(item, nullptr, -1) >= 0;
            }
        soldier.SetVar("mood", "brave");
        Tick(3);
        return soldier;
    }
};

TEST_F(UnitRecord, ABusyUnitReadsBackWithTheSameRecordAndItsQueueInOrder) {
    kaServerUnit& soldier = BusySoldier();
    ASSERT_TRUE(soldier.IsCommandRunning());
    ASSERT_EQ(soldier.GetItemCount(), 2u);
    const std::vector<uint8_t> bytes = Written(soldier);
    std::unique_ptr<kaServerUnit> read = Empty(soldier);
    MemoryStream stream(bytes);
    read->Serialize(stream);
    EXPECT_EQ(stream.Left(), 0u);
    EXPECT_EQ(read->GetId(), soldier.GetId());
    ASSERT_EQ(read->GetCommandCount(), 2u);
    EXPECT_EQ(read->GetCurrentCommandType(), UnitCommandType::Shoot);
    EXPECT_TRUE(read->IsCommandRunning());
    EXPECT_EQ(read->GetInfluenceCount(), soldier.GetInfluenceCount());
    EXPECT_EQ(read->GetItemCount(), 2u);
    EXPECT_EQ(read->GetVar("mood"), "brave");
    EXPECT_EQ(Written(*read), bytes);
}

// The slot index of an item selects one of six slots; a damaged one must not write past them.
TEST_F(UnitRecord, AnItemSlotAboveFiveIsInvalidData) {
    kaServerUnit& soldier = Place("Soldier", *good, {60, 70});
    const kaItemTemplate* itemTemplate = nullptr;
    for (uint32_t id = 0; id < 400 && !itemTemplate; ++id)
        itemTemplate = server->GetItemTemplates()->FindById(id);
    ASSERT_NE(itemTemplate, nullptr);
    auto item = std::make_unique<kaBaseItem>(*itemTemplate);
    ASSERT_EQ(soldier.AddItem(item, nullptr, -1), 0);
    const std::vector<uint8_t> bytes = Written(soldier);
    // From the end: the controllable tail (17 bytes), the item's record (13), its slot index.
    const size_t slotAt = bytes.size() - 17 - 13 - 4;
    uint32_t slot = 99;
    std::memcpy(&slot, bytes.data() + slotAt, 4);
    ASSERT_EQ(slot, 0u);
    for (uint32_t index : {5u, 6u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(index);
        std::vector<uint8_t> changed = bytes;
        std::memcpy(changed.data() + slotAt, &index, 4);
        MemoryStream stream(changed);
        std::unique_ptr<kaServerUnit> read = Empty(soldier);
        if (index <= 5) {
            read->Serialize(stream);
            EXPECT_NE(read->GetItem(index), nullptr);
        } else {
            EXPECT_THROW(read->Serialize(stream), wkStreamExceptionReadInvalidData);
        }
    }
}

TEST_F(UnitRecord, AnAbilityCountThatDiffersFromTheUnitsFailsTheRead) {
    kaServerUnit& preacher = Place("Preacher", *good, {60, 70});
    ASSERT_GT(preacher.GetAbilityCount(), 0u);
    std::vector<uint8_t> bytes = Written(preacher);
    // The ability count is the last u32 of its value that a name of one of the unit's abilities follows.
    size_t countAt = std::string::npos;
    const uint32_t count = preacher.GetAbilityCount();
    for (size_t at = 0; at + 8 < bytes.size(); ++at) {
        uint32_t value = 0, length = 0;
        std::memcpy(&value, bytes.data() + at, 4);
        std::memcpy(&length, bytes.data() + at + 4, 4);
        if (value == count && at + 8 + length <= bytes.size() &&
            preacher.GetAbility(std::string(bytes.begin() + static_cast<long>(at + 8),
                                            bytes.begin() + static_cast<long>(at + 8 + length))))
            countAt = at;
    }
    ASSERT_NE(countAt, std::string::npos);
    const uint32_t wrong = count + 1;
    std::memcpy(bytes.data() + countAt, &wrong, 4);
    MemoryStream stream(bytes);
    std::unique_ptr<kaServerUnit> read = Empty(preacher);
    EXPECT_THROW(read->Serialize(stream), wkStreamExceptionReport);
    EXPECT_EQ(stream.GetErrorText(),
              "Number of abilities read from savegame not equal to number of abilities in "
              "unit, maybe savegame file invalid or from previous game version");
}

} // namespace
} // namespace Tests
