/*
 * Checks the byte form of a unit's saved record, of an item's record and of the counted texts and
 * lists they are built from. One Serialize call serves both directions: a MemoryStream made
 * without bytes collects what is written, and one made from bytes is read from. The tests save a
 * unit, compare or alter the bytes at known offsets, and read them into a second unit of the same
 * template. Saving that second unit again shows whether anything was lost or normalised. Damaged,
 * shortened or refused records have to end in an exception.
 */
#include "MemoryStream.h"
#include "MockMap.h"
#include "UnitFixture.h"

#include "Game/Common/Catalogues/kaItemTemplate.h"
#include "Game/Common/Units/kaStreamSerialize.h"

#include <cstring>
#include <vector>

namespace {

using ::testing::NiceMock;
using ::testing::Return;
using Tests::MakeTemplate;
using Tests::MemoryStream;
using Tests::TestUnit;

// Offsets in the record of a unit with empty path, container types and inside list.
constexpr size_t kPathCountAt = 10;
// Later offsets hold only while the lists before them are empty, because each entry of such a list
// moves everything behind it. Tests that patch bytes therefore start from a unit without a path.
constexpr size_t kIdAssignedAt = 34;
constexpr size_t kDirectionAt = 47;
constexpr size_t kReservedTextsAt = 144;
// Each cooldown adds four bytes, so the walker with its three products gives 186 + 3 * 4 = 198.
constexpr size_t kRecordSizeWithoutCooldowns = 186;

std::vector<uint8_t> Record(kaBaseUnit& unit) {
    MemoryStream stream;
    unit.Serialize(stream);
    return stream.Bytes();
}

// Overwrites four bytes in place and does not grow the record, so at + 4 must not exceed its size.
// The copy works at unaligned offsets such as 47.
void Put(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    std::memcpy(bytes.data() + at, &value, 4);
}

// The units hold a plain pointer to the template, so walker must stay declared before them:
// members are destroyed in reverse order, and the template then goes last.
class BaseUnitRecord : public ::testing::Test {
protected:
    std::unique_ptr<kaUnitTemplate> walker = MakeTemplate(Tests::kWalker);
    TestUnit unit{walker.get(), nullptr, nullptr};
    TestUnit loaded{walker.get(), nullptr, nullptr};
};

TEST_F(BaseUnitRecord, HasTheFixedLayout) {
    unit.SetId(3);
    unit.SetCell(-2, 9);
    const std::vector<uint8_t> bytes = Record(unit);
    ASSERT_EQ(bytes.size(), kRecordSizeWithoutCooldowns + 3 * 4);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 4), (std::vector<uint8_t>{3, 0, 0, 0}));
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + kPathCountAt, bytes.begin() + kPathCountAt + 4),
              (std::vector<uint8_t>(4, 0)));
    EXPECT_EQ(bytes[kIdAssignedAt], 1);
    // The cell follows as two 16-bit numbers, low byte first: -2 is 0xFFFE and gives FE FF, 9
    // gives 09 00.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 35, bytes.begin() + 39),
              (std::vector<uint8_t>{0xFE, 0xFF, 9, 0}));
    // The history index closes the record: -1.
    EXPECT_EQ(std::vector<uint8_t>(bytes.end() - 4, bytes.end()), (std::vector<uint8_t>(4, 0xFF)));
}

TEST_F(BaseUnitRecord, ReadsBackEqualWithItsListsAndFlags) {
    unit.SetId(11);
    unit.SetOwner(4);
    unit.SetSide(SideEvil);
    // A line from (0, 0) to (4, 2) takes max(4, 2) = 4 steps. They lengthen the record, so this
    // test compares whole records instead of fixed offsets.
    unit.BuildLinePath({0, 0}, {4, 2}, true);
    unit.AddInsideUnit(20);
    unit.AddInsideUnit(21);
    unit.SetProduceCooldown(1, 2.5f);
    unit.SetRallyCell({7, 8});
    unit.SetAggressive(true);
    unit.SetHistoryIndex(12);
    unit.SetSpirit(33);
    const std::vector<uint8_t> bytes = Record(unit);
    MemoryStream reading(bytes);
    loaded.Serialize(reading);
    EXPECT_EQ(Record(loaded), bytes);
    EXPECT_EQ(loaded.GetOwner(), 4);
    EXPECT_EQ(loaded.GetInsideUnit(1), 21u);
    EXPECT_EQ(loaded.GetProduceCooldown(1), 2.5f);
    EXPECT_EQ(loaded.Path().GetCount(), 4u);
}

// Any byte other than 0 or 1 would survive a round trip if it were copied raw; the flag is reduced
// to true on reading, so saving again writes 1.
TEST_F(BaseUnitRecord, ABoolByteOfTwoReadsAsTrueAndIsWrittenAsOne) {
    std::vector<uint8_t> bytes = Record(unit);
    bytes[kIdAssignedAt] = 2;
    MemoryStream reading(bytes);
    loaded.Serialize(reading);
    EXPECT_EQ(Record(loaded)[kIdAssignedAt], 1);
}

TEST_F(BaseUnitRecord, ReservedTextsAreReadAndAlwaysWrittenEmpty) {
    std::vector<uint8_t> bytes = Record(unit);
    const std::vector<uint8_t> texts = {1, 0, 0, 0, 3, 0, 0, 0, 'a', 'b', 'c'};
    std::vector<uint8_t> withTexts = bytes;
    // The text's length and letters, seven bytes, go in right behind the four-byte count at 144.
    // Setting the count's low byte to 1 is enough, since its other bytes are already 0.
    std::copy(texts.begin() + 4, texts.end(),
              std::inserter(withTexts, withTexts.begin() + kReservedTextsAt + 4));
    withTexts[kReservedTextsAt] = 1;
    MemoryStream reading(withTexts);
    loaded.Serialize(reading);
    EXPECT_EQ(reading.Left(), 0u);
    EXPECT_EQ(Record(loaded), bytes);
}

TEST_F(BaseUnitRecord, AMapThatRefusesTheUnitEndsTheReading) {
    NiceMock<Tests::MockMap> map;
    // The unit starts without an id or a placed object, so it joins the map while its record is
    // read. WillOnce also fails the test if the map is asked a second time.
    EXPECT_CALL(map, AddUnit(::testing::_)).WillOnce(Return(false));
    TestUnit refused(nullptr, walker.get(), kaBaseUnit::kNoId, nullptr, &map);
    MemoryStream reading(Record(unit));
    EXPECT_THROW(refused.Serialize(reading), wkStreamExceptionReport);
    EXPECT_EQ(reading.GetErrorText(),
              "Cannot add unit to map, maybe map file, savegame file or other game data is invalid");
}

// The cut takes one byte of the closing history index, so reading fails on the very last field,
// with three of its four bytes present.
TEST_F(BaseUnitRecord, AShortRecordRunsIntoTheEndOfTheFile) {
    std::vector<uint8_t> bytes = Record(unit);
    bytes.resize(bytes.size() - 1);
    MemoryStream reading(bytes);
    EXPECT_THROW(loaded.Serialize(reading), wkFileException_EOF);
}

// Damaged records that would later index the eight directions or the production list past their end.
TEST_F(BaseUnitRecord, DirectionsAboveSevenAndTooFewCooldownsAreRefused) {
    const auto plain = MakeTemplate(R"(<unit name="Plain" id="2"/>)");
    TestUnit noProducts(plain.get(), nullptr, nullptr);
    TestUnit badPath(walker.get(), nullptr, nullptr);
    // The step is added without starting it, so code 9 stays in the path and reaches the record; a
    // started step would be used up at once.
    badPath.AddPathStep(9, false, false);

    std::vector<uint8_t> badDirection = Record(unit);
    Put(badDirection, kDirectionAt, 8);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    // One fault per record: direction 8 is the first value past 0 to 7, path code 9 lies beyond it
    // too, and a record with no cooldowns meets a template with three products.
    const Case cases[] = {
        {"direction", badDirection},
        {"path", Record(badPath)},
        {"cooldowns", Record(noProducts)},
    };
    for (const Case& c : cases) {
        TestUnit target(walker.get(), nullptr, nullptr);
        MemoryStream reading(c.bytes);
        EXPECT_THROW(target.Serialize(reading), wkStreamExceptionReadInvalidData) << c.name;
        EXPECT_NE(reading.GetErrorText().find("Invalid data"), std::string::npos) << c.name;
        // The refusal comes only after the whole record has been consumed, even though the bad
        // direction sits near its front.
        EXPECT_EQ(reading.Left(), 0u) << c.name;
    }
    TestUnit target(walker.get(), nullptr, nullptr);
    MemoryStream reading(badDirection);
    EXPECT_ANY_THROW(target.Serialize(reading));
    // Throwing does not roll back what was read: the unit still carries direction 8, so a unit
    // whose reading failed must not be used further.
    EXPECT_EQ(target.GetDirection(), 8u);
}

TEST(BaseItemRecord, ReadsBackIntoAnItemOfTheSameTemplate) {
    kaItemTemplate potion;
    potion.id = 14;
    potion.useTimes = 3;
    auto item = potion.CreateItem();
    EXPECT_EQ(item->GetUsesLeft(), 3u);
    item->Use(4.5f);
    MemoryStream writing;
    item->Serialize(writing);
    // Template id 14, then 4.5 as a float (0x40900000, low byte first), one byte 0, and the 2 uses
    // left of 3 after the single Use.
    EXPECT_EQ(writing.Bytes(), (std::vector<uint8_t>{14, 0, 0, 0, 0, 0, 0x90, 0x40, 0, 2, 0, 0, 0}));
    auto loaded = potion.CreateItem();
    MemoryStream reading(writing.Bytes());
    loaded->Serialize(reading);
    EXPECT_EQ(loaded->GetUsesLeft(), 2u);
    EXPECT_FALSE(loaded->IsEffectOver());
    EXPECT_EQ(loaded->GetEffectTimeLeft(), 4.5f);
}

TEST(StreamForms, TextsAndListsAreCountedAndAnEmptyListFreesItsBuffer) {
    MemoryStream writing;
    std::string empty;
    std::string text = "Ab";
    kaArray<float> values;
    values.PushBack(1.0f);
    // SerializeText returns its stream, which allows nesting. The inner call runs first, so the
    // empty text, a bare count of 0, precedes "Ab".
    SerializeText(SerializeText(writing, empty), text);
    SerializeFloatArray(writing, values);
    EXPECT_EQ(writing.Bytes(),
              (std::vector<uint8_t>{0, 0, 0, 0, 2, 0, 0, 0, 'A', 'b', 1, 0, 0, 0, 0, 0, 0x80, 0x3F}));

    kaArray<uint32_t> list;
    list.PushBack(5);
    MemoryStream reading(std::vector<uint8_t>(4, 0));
    SerializeU32Array(reading, list);
    EXPECT_EQ(list.GetCount(), 0u);
    EXPECT_EQ(list.GetCapacity(), 0u);

    // A count from a damaged file is not trusted with memory: it runs into the end of the data.
    MemoryStream huge(std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0x7F, 1, 0, 0, 0});
    kaArray<std::string> texts;
    EXPECT_THROW(SerializeTextArray(huge, texts), wkFileException_EOF);
}

} // namespace
