// The map areas that one side has seen, as a coarse grid of bytes over the map.
#pragma once

#include <cstdint>

class wkIBaseUnit;
class wkIStream;

class IFOWVisitedAreas {
public:
    virtual ~IFOWVisitedAreas() = default;
    // 0 outside the grid.
    virtual uint8_t GetCell(uint32_t x, uint32_t y) const = 0;
    virtual uint8_t GetByIndex(uint32_t index) const = 0;
    // Marks the unit's grid cell with its view range in whole cells.
    virtual void MarkUnit(const wkIBaseUnit& unit) = 0;
    // A position outside the grid changes nothing.
    virtual void SetCell(uint32_t x, uint32_t y, uint8_t value) = 0;
    virtual void SetByIndex(uint32_t index, uint8_t value) = 0;
    // Map size in cells; drops every mark.
    virtual bool Resize(uint32_t mapWidth, uint32_t mapHeight) = 0;
    virtual uint32_t GetRowLength() const = 0;
    virtual uint32_t GetRowCount() const = 0;
    virtual void Serialize(wkIStream& stream) = 0;
};
