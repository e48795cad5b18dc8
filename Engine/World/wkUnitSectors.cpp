/*
 * Keeps two views of the filed units in step: a map by id that records each unit's sector, and one
 * list per sector in id order, with one more for cells off the map. File moves a unit between
 * lists when its sector changes, and Unfile clears both views. The unit pointers are not owned.
 */
#include "Engine/World/wkUnitSectors.h"

#include <algorithm>

namespace {

bool ById(const wkIMapUnit* a, const wkIMapUnit* b) {
    return a->GetId() < b->GetId();
}

const std::vector<wkIMapUnit*> kNoUnits;

} // namespace

// The division drops a partial last column or row, so units there go to the off-map list.
wkUnitSectors::wkUnitSectors(uint32_t width, uint32_t height)
    : columns(static_cast<int32_t>(width / kSectorCells)), rows(static_cast<int32_t>(height / kSectorCells)),
      sectors(static_cast<size_t>(columns) * rows) {}

int32_t wkUnitSectors::SectorOf(UnitCell cell) const {
    // Division truncates towards zero, so a slightly negative cell would otherwise land in column
    // or row 0.
    if (cell.x < 0 || cell.y < 0)
        return kOffMap;
    const int32_t sx = cell.x / kSectorCells;
    const int32_t sy = cell.y / kSectorCells;
    return sx < columns && sy < rows ? sy * columns + sx : kOffMap;
}

void wkUnitSectors::Insert(std::vector<wkIMapUnit*>& list, wkIMapUnit& unit) {
    list.insert(std::upper_bound(list.begin(), list.end(), &unit, ById), &unit);
}

void wkUnitSectors::Remove(std::vector<wkIMapUnit*>& list, const wkIMapUnit& unit) {
    const auto at = std::find(list.begin(), list.end(), &unit);
    if (at != list.end())
        list.erase(at);
}

bool wkUnitSectors::File(wkIMapUnit& unit) {
    const auto [at, added] = byId.try_emplace(unit.GetId());
    Filed& filed = at->second;
    if (!added && filed.unit != &unit)
        return false;
    const int32_t sector = SectorOf(unit.GetCell());
    if (!added && filed.sector == sector)
        return true;
    // The old list comes from the recorded sector, because the unit's cell has already changed.
    if (!added)
        Remove(ListOf(filed.sector), unit);
    filed = {&unit, sector};
    Insert(ListOf(sector), unit);
    const UnitCell footprint = unit.GetFootprint();
    // Never shrinks, not even in Unfile.
    reach = std::max({reach, static_cast<int32_t>(footprint.x), static_cast<int32_t>(footprint.y)});
    return true;
}

void wkUnitSectors::Unfile(wkIMapUnit& unit) {
    const auto at = byId.find(unit.GetId());
    if (at == byId.end() || at->second.unit != &unit)
        return;
    Remove(ListOf(at->second.sector), unit);
    byId.erase(at);
}

wkIMapUnit* wkUnitSectors::Find(uint32_t id) const {
    const auto at = byId.find(id);
    return at == byId.end() ? nullptr : at->second.unit;
}

const std::vector<wkIMapUnit*>& wkUnitSectors::GetSector(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= columns || y >= rows)
        return kNoUnits;
    return sectors[y * columns + x];
}
