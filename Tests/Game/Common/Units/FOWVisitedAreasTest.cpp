/*
 * Checks a grid that keeps one byte for each square block of map cells. The tests fill it by
 * coordinates, by index or from a unit, and send it through MemoryStream to pin its saved form:
 * row length, row count and cell count, then pairs of value and run length. Resize takes the block
 * side from the variable defined below, which all tests here share, so a test that changes it has
 * to put it back.
 */
#include "MemoryStream.h"
#include "UnitFixture.h"

#include "Game/Common/Units/FOWVisitedAreas.h"
#include "Stockpile/CfgVar.h"

#include <vector>

namespace {

using Tests::MemoryStream;

// The program's setting. The program makes it read only; here it stays writable for the test of 0.
Cfg::Var<unsigned> cl_fow_divider(FOWVisitedAreas::kDividerName, 4, "Fog-of-war block side, cells",
                                  Cfg::NotMirrored);

// A record of the grid's dimensions followed by the given cell count and pairs.
std::vector<uint8_t> Record(uint32_t rowLength, uint32_t rows, uint32_t cells, std::vector<uint8_t> pairs) {
    std::vector<uint8_t> bytes;
    // Low byte first: a count of 301 becomes 2d 01 00 00.
    for (uint32_t value : {rowLength, rows, cells})
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<uint8_t>(value >> shift));
    for (uint8_t byte : pairs)
        bytes.push_back(byte);
    return bytes;
}

TEST(FOWVisitedAreas, TheGridCoversTheMapInBlocksOfTheDivider) {
    FOWVisitedAreas grid;
    ASSERT_TRUE(grid.Resize(256, 128));
    EXPECT_EQ(grid.GetRowLength(), 64u);
    EXPECT_EQ(grid.GetRowCount(), 32u);
    grid.SetCell(63, 31, 9);
    // Rows lie one behind the other: 31 * 64 + 63 = 2047, the last index.
    EXPECT_EQ(grid.GetByIndex(2047), 9);
    // One column past the end. Without a range check the 5 would land at index 64, the first block
    // of the next row, so that index is looked at too.
    grid.SetCell(64, 0, 5);
    EXPECT_EQ(grid.GetCell(64, 0), 0);
    EXPECT_EQ(grid.GetByIndex(64), 0);
    EXPECT_EQ(grid.GetByIndex(2048), 0);

    const auto walker = Tests::MakeTemplate(Tests::kWalker);
    Tests::TestUnit unit(walker.get(), nullptr, nullptr);
    // Divided by 4, cell (13, 6) falls in block (3, 1). The range 7.9 is stored as 7, cut and not
    // rounded.
    unit.SetCell(13, 6);
    unit.SetViewRange(7.9f);
    grid.MarkUnit(unit);
    EXPECT_EQ(grid.GetCell(3, 1), 7);

    // The same size again: Resize must clear the blocks even when the dimensions do not change.
    grid.Resize(256, 128);
    EXPECT_EQ(grid.GetCell(3, 1), 0);
    EXPECT_EQ(grid.GetCell(63, 31), 0);
}

TEST(FOWVisitedAreas, RunsAreAtMost255Cells) {
    struct Case {
        std::vector<uint8_t> cells;
        std::vector<uint8_t> pairs;
    };
    std::vector<uint8_t> longRun(300, 7);
    longRun.push_back(2);
    const Case cases[] = {
        {longRun, {7, 255, 7, 45, 2, 1}},
        {std::vector<uint8_t>(255, 1), {1, 255}},
        {std::vector<uint8_t>(256, 1), {1, 255, 1, 1}},
        {{4, 4, 0, 4}, {4, 2, 0, 1, 4, 1}},
    };
    for (const Case& c : cases) {
        FOWVisitedAreas grid;
        // Four map cells to a block and a single row give exactly one block for each value of the
        // case.
        grid.Resize(static_cast<uint32_t>(c.cells.size()) * 4, 4);
        for (uint32_t i = 0; i < c.cells.size(); ++i)
            grid.SetByIndex(i, c.cells[i]);
        MemoryStream writing;
        grid.Serialize(writing);
        const auto count = static_cast<uint32_t>(c.cells.size());
        EXPECT_EQ(writing.Bytes(), Record(count, 1, count, c.pairs));

        FOWVisitedAreas loaded;
        MemoryStream reading(writing.Bytes());
        loaded.Serialize(reading);
        std::vector<uint8_t> cells;
        for (uint32_t i = 0; i < count; ++i)
            cells.push_back(loaded.GetByIndex(i));
        EXPECT_EQ(cells, c.cells);
    }
}

TEST(FOWVisitedAreas, MalformedRunsAndCountsThatDoNotMatchTheGridAreRefused) {
    // In 32 bits the last record's product wraps to its own cell count: 0x10000 * 0x10001 is
    // 0x100010000, which leaves 0x10000. Comparing the wrapped product with the count would let it
    // through.
    const std::vector<uint8_t> cases[] = {
        Record(5, 2, 10, {1, 6, 2, 5}),  // runs pass the count
        Record(5, 2, 10, {1, 0}),        // a run of 0
        Record(2, 2, 10, {1, 10}),       // ten cells for a 2 x 2 grid
        Record(0x10000, 0x10000, 0, {}), // rows x row length does not fit 32 bits
        Record(0x10000, 0x10001, 0x10000, {0, 255}),
    };
    for (const auto& bytes : cases) {
        FOWVisitedAreas grid;
        MemoryStream reading(bytes);
        EXPECT_THROW(grid.Serialize(reading), wkStreamExceptionReadInvalidData);
        EXPECT_EQ(reading.GetErrorText(), "Invalid data was read from stream");
        // Whatever was read, writing into the grid stays inside what it holds.
        grid.SetCell(grid.GetRowLength() - 1, grid.GetRowCount() - 1, 3);
    }
    FOWVisitedAreas empty;
    MemoryStream reading(Record(0, 0, 0, {}));
    empty.Serialize(reading);
    EXPECT_EQ(empty.GetRowLength(), 0u);
}

TEST(FOWVisitedAreas, ADividerOfZeroActsAsOne) {
    Cfg::Var<unsigned>* divider = Cfg::FindVar<unsigned>(FOWVisitedAreas::kDividerName);
    ASSERT_EQ(divider, &cl_fow_divider);
    ASSERT_TRUE(divider->Set(0));
    FOWVisitedAreas grid;
    grid.Resize(10, 0);
    // Restored before the checks, so that a failing one cannot leave the 0 to later tests.
    divider->Set(4);
    EXPECT_EQ(grid.GetRowLength(), 10u);
    EXPECT_EQ(grid.GetRowCount(), 1u);
}

} // namespace
