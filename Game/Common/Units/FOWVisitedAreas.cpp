/*
 * Divides map cells by the configured divider to find a block, then reads or writes that block's
 * byte in one row-by-row array. Resize sets the dimensions that the coordinate calls check
 * against, while the index calls check only the array itself. MarkUnit reads the divider again at
 * every mark, so the setting has to stay as it was at Resize for marks to land in the right block.
 * Serialize carries dimensions and cells through WriteCells and ReadCells, which must agree on the
 * run format.
 */
#include "Game/Common/Units/FOWVisitedAreas.h"

#include "Game/Common/Units/kaStreamSerialize.h"
#include "Game/Common/Units/wkIBaseUnit.h"
#include "Game/Common/Util/kaFloatToInt.h"

FOWVisitedAreas::FOWVisitedAreas() : divider(Cfg::FindVar<unsigned>(kDividerName)) {}

uint32_t FOWVisitedAreas::Divider() const {
    // A missing setting or a value of 0 counts as 1, because the callers divide by the result.
    const unsigned value = divider ? divider->Value() : 1;
    return value == 0 ? 1 : value;
}

// Every access also checks the index against the cells held: a read that failed part-way leaves fewer
// cells than the dimensions promise.
uint8_t FOWVisitedAreas::GetCell(uint32_t x, uint32_t y) const {
    if (x >= rowLength || y >= rows)
        return 0;
    return GetByIndex(x + y * rowLength);
}

void FOWVisitedAreas::SetCell(uint32_t x, uint32_t y, uint8_t value) {
    if (x < rowLength && y < rows)
        SetByIndex(x + y * rowLength, value);
}

uint8_t FOWVisitedAreas::GetByIndex(uint32_t index) const {
    return index < cells.GetCount() ? cells[index] : 0;
}

void FOWVisitedAreas::SetByIndex(uint32_t index, uint8_t value) {
    if (index < cells.GetCount())
        cells[index] = value;
}

void FOWVisitedAreas::MarkUnit(const wkIBaseUnit& unit) {
    const UnitCell at = unit.GetCell();
    if (at.x < 0 || at.y < 0)
        return;
    const uint32_t d = Divider();
    // The view range in whole cells, truncated, kept to its low 8 bits.
    const auto range = static_cast<uint8_t>(kaFloatToInt<int32_t>(unit.GetViewRange()) & 0xFF);
    // With a divider of 4, a unit at cell (10, 7) marks block (2, 1). The new range replaces the
    // old byte even when it is smaller.
    SetCell(static_cast<uint32_t>(at.x) / d, static_cast<uint32_t>(at.y) / d, range);
}

bool FOWVisitedAreas::Resize(uint32_t mapWidth, uint32_t mapHeight) {
    const uint32_t d = Divider();
    rowLength = (mapWidth == 0 ? 1 : mapWidth) / d;
    rows = (mapHeight == 0 ? 1 : mapHeight) / d;
    cells.Clear();
    // Multiplied in 64 bits: 70000 by 70000 blocks would wrap to 605032704 in 32 bits and pass the
    // check.
    const uint64_t count = uint64_t{rowLength} * rows;
    if (count > UINT32_MAX || !cells.Reallocate(0, static_cast<uint32_t>(count))) {
        rowLength = rows = 0;
        return false;
    }
    return true;
}

void FOWVisitedAreas::Serialize(wkIStream& stream) {
    kaStream::Serialize(stream, rowLength);
    kaStream::Serialize(stream, rows);
    if (stream.IsWriting()) {
        WriteCells(stream);
    } else if (stream.IsReading()) {
        ReadCells(stream, uint64_t{rowLength} * rows);
    }
}

void FOWVisitedAreas::WriteCells(wkIStream& stream) {
    uint32_t count = cells.GetCount();
    kaStream::Serialize(stream, count);
    if (count == 0)
        return;
    const auto writeRun = [&stream](uint8_t value, uint8_t run) {
        kaStream::Serialize(stream, value);
        kaStream::Serialize(stream, run);
    };
    uint8_t value = cells[0];
    uint32_t run = 1;
    for (uint32_t i = 1; i < count; ++i) {
        if (cells[i] == value && run < kMaxRun) {
            ++run;
            continue;
        }
        writeRun(value, static_cast<uint8_t>(run));
        value = cells[i];
        run = 1;
    }
    // The loop writes a run only when the next one begins, so the last is still open here. 300
    // equal cells become runs of 255 and 45.
    writeRun(value, static_cast<uint8_t>(run));
}

void FOWVisitedAreas::ReadCells(wkIStream& stream, uint64_t expected) {
    uint32_t count = 0;
    kaStream::Serialize(stream, count);
    cells.Clear();
    if (count != expected)
        kaStream::FailInvalidData(stream);
    while (cells.GetCount() < count) {
        uint8_t value = 0;
        uint8_t run = 0;
        kaStream::Serialize(stream, value);
        kaStream::Serialize(stream, run);
        // The loop condition keeps the subtraction above 0. A run of 0 would add no cells and the
        // loop would make no progress.
        if (run == 0 || run > count - cells.GetCount())
            kaStream::FailInvalidData(stream);
        for (uint8_t i = 0; i < run; ++i) {
            if (cells.PushBack(value) < 0)
                throw std::bad_alloc();
        }
    }
}
