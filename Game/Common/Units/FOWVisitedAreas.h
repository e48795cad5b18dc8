// The fog-of-war memory of one side: one byte per block of map cells, the block's side being the setting
// cl_fow_divider. A byte is 0 where the side has seen nothing, else the view range of the last unit
// marked there. Server and program share the grid and its run-length stream form (FOWRunLengthCells):
// u32 cell count, then {value, run 1..255} byte pairs in index order.
#pragma once

#include "Game/Common/Units/IFOWVisitedAreas.h"
#include "Game/Common/Util/kaArray.h"
#include "Stockpile/CfgVar.h"

class FOWVisitedAreas : public IFOWVisitedAreas {
public:
    static constexpr const char* kDividerName = "cl_fow_divider";
    static constexpr uint32_t kMaxRun = 255;

    FOWVisitedAreas();

    uint8_t GetCell(uint32_t x, uint32_t y) const override;
    uint8_t GetByIndex(uint32_t index) const override;
    void MarkUnit(const wkIBaseUnit& unit) override;
    void SetCell(uint32_t x, uint32_t y, uint8_t value) override;
    void SetByIndex(uint32_t index, uint8_t value) override;
    bool Resize(uint32_t mapWidth, uint32_t mapHeight) override;
    uint32_t GetRowLength() const override { return rowLength; }
    uint32_t GetRowCount() const override { return rows; }
    // Row length, row count, then the cells. The reader takes the dimensions from the stream and refuses
    // a cell count that does not match them, a run of 0 and a run past the count.
    void Serialize(wkIStream& stream) override;

private:
    uint32_t Divider() const;
    void WriteCells(wkIStream& stream);
    void ReadCells(wkIStream& stream, uint64_t expected);

    kaArray<uint8_t> cells;
    uint32_t rows = 0;
    uint32_t rowLength = 0;
    const Cfg::Var<unsigned>* divider;
};
