// The units of a map filed by sector (kSectorCells cells a side), each sector in id order. Units whose
// cell lies off the map are filed apart, so that they are found as well.
#pragma once

#include "Engine/Api/wkGeometry.h"
#include "Engine/Api/wkIMapUnit.h"

#include <cstdint>
#include <map>
#include <vector>

// An inclusive rectangle of cells.
struct wkCellRect {
    int32_t x0 = 0;
    int32_t y0 = 0;
    int32_t x1 = -1;
    int32_t y1 = -1;

    static wkCellRect Around(UnitCell cell, UnitCell half) {
        return {cell.x - half.x, cell.y - half.y, cell.x + half.x, cell.y + half.y};
    }
    wkCellRect Grown(int32_t by) const { return {x0 - by, y0 - by, x1 + by, y1 + by}; }
    bool Overlaps(const wkCellRect& other) const {
        return x0 <= other.x1 && other.x0 <= x1 && y0 <= other.y1 && other.y0 <= y1;
    }
};

class wkUnitSectors {
public:
    wkUnitSectors(uint32_t width, uint32_t height);

    // False when another unit holds the unit's id. Filing a unit again refiles it by its cell.
    bool File(wkIMapUnit& unit);
    void Unfile(wkIMapUnit& unit);
    wkIMapUnit* Find(uint32_t id) const;

    // The units of one sector, in id order; none for a sector off the grid.
    const std::vector<wkIMapUnit*>& GetSector(int32_t x, int32_t y) const;

    // Calls visit (unit) for every unit that may reach into the rectangle: those of the sectors it
    // touches, grown by the largest footprint filed, and those off the map. Sector by sector, row by row,
    // each in id order. Stops when visit answers true and gives that unit.
    template <typename Visit>
    wkIMapUnit* Search(const wkCellRect& rect, Visit&& visit) const;

    // Every filed unit, in id order.
    template <typename Visit>
    void ForEach(Visit&& visit) const {
        for (const auto& [id, filed] : byId)
            visit(*filed.unit);
    }

private:
    static constexpr int32_t kOffMap = -1;

    struct Filed {
        wkIMapUnit* unit = nullptr;
        int32_t sector = kOffMap;
    };

    int32_t SectorOf(UnitCell cell) const;
    void Insert(std::vector<wkIMapUnit*>& list, wkIMapUnit& unit);
    void Remove(std::vector<wkIMapUnit*>& list, const wkIMapUnit& unit);
    std::vector<wkIMapUnit*>& ListOf(int32_t sector) { return sector == kOffMap ? offMap : sectors[sector]; }

    int32_t columns;
    int32_t rows;
    std::vector<std::vector<wkIMapUnit*>> sectors;
    std::vector<wkIMapUnit*> offMap;
    std::map<uint32_t, Filed> byId;
    int32_t reach = 0; // the largest footprint half-size filed so far
};

template <typename Visit>
wkIMapUnit* wkUnitSectors::Search(const wkCellRect& rect, Visit&& visit) const {
    const wkCellRect wide = rect.Grown(reach);
    const auto sectorOf = [](int32_t cell) { return cell >= 0 ? cell / kSectorCells : -1; };
    const int32_t sx0 = std::max(sectorOf(wide.x0), 0);
    const int32_t sy0 = std::max(sectorOf(wide.y0), 0);
    const int32_t sx1 = std::min(sectorOf(wide.x1), columns - 1);
    const int32_t sy1 = std::min(sectorOf(wide.y1), rows - 1);
    for (int32_t sy = sy0; sy <= sy1; ++sy) {
        for (int32_t sx = sx0; sx <= sx1; ++sx) {
            for (wkIMapUnit* unit : sectors[sy * columns + sx]) {
                if (visit(*unit))
                    return unit;
            }
        }
    }
    for (wkIMapUnit* unit : offMap) {
        if (visit(*unit))
            return unit;
    }
    return nullptr;
}
