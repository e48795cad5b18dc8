/*
 * Keeps for each known unit a record of what it occupies in the path grid, so that exactly those
 * cells can be vacated later, wherever the unit is by then. Sync and SyncChanged both go through
 * Update, the one place that occupies cells. `slots` gives each unit's index in `entries`, so the
 * two must change together.
 */
#include "Engine/World/wkUnitHolds.h"

void wkUnitHolds::Update(Entry& entry) {
    wkIMapUnit& unit = *entry.unit;
    entry.onMap = unit.IsOnMap();
    entry.isStatic = unit.IsStatic();
    // Buildings and placed objects stand on blocked cells already.
    const bool holding = entry.onMap && !entry.isStatic;
    wkPathLayer layer = wkPathLayer::Ground;
    wkPathArea area;
    if (holding) {
        const UnitCell cell = unit.GetCell();
        const UnitCell footprint = unit.GetFootprint();
        layer = unit.IsAirborne() ? wkPathLayer::Air : wkPathLayer::Ground;
        area = wkPathArea::Around({cell.x, cell.y}, {footprint.x, footprint.y});
    }
    // Layer and area are compared only while the unit holds cells; without a hold they carry no
    // meaning.
    if (holding == entry.holding && (!holding || (layer == entry.layer && area == entry.area)))
        return;
    // Uses the recorded layer and area, not the new ones, so what was occupied is what is given
    // up.
    if (entry.holding)
        grid.Vacate(entry.layer, entry.area);
    if (holding)
        grid.Occupy(layer, area);
    entry.holding = holding;
    entry.layer = layer;
    entry.area = area;
}

void wkUnitHolds::Sync(wkIMapUnit& unit) {
    // The index offered is the one that push_back fills next; a unit already known keeps its old
    // slot.
    const auto [at, added] = slots.try_emplace(&unit, static_cast<uint32_t>(entries.size()));
    if (added)
        entries.push_back(Entry{.unit = &unit, .area = {}});
    Update(entries[at->second]);
}

// Compares the two flags only. A change of cell, footprint or layer goes unnoticed here and needs
// a call of Sync.
void wkUnitHolds::SyncChanged() {
    for (Entry& entry : entries) {
        if (entry.unit->IsOnMap() != entry.onMap || entry.unit->IsStatic() != entry.isStatic)
            Update(entry);
    }
}

void wkUnitHolds::Forget(const wkIMapUnit& unit) {
    const auto at = slots.find(&unit);
    if (at == slots.end())
        return;
    const uint32_t slot = at->second;
    slots.erase(at);
    if (entries[slot].holding)
        grid.Vacate(entries[slot].layer, entries[slot].area);
    // Fills the gap with the last entry instead of shifting the rest. With three entries,
    // forgetting slot 0 moves entry 2 there and points its unit at slot 0.
    if (slot + 1 != entries.size()) {
        entries[slot] = entries.back();
        slots[entries[slot].unit] = slot;
    }
    entries.pop_back();
}

wkPathArea wkUnitHolds::HeldBy(const wkIMapUnit& unit, wkPathLayer layer) const {
    const auto at = slots.find(&unit);
    if (at == slots.end())
        return {};
    const Entry& entry = entries[at->second];
    return entry.holding && entry.layer == layer ? entry.area : wkPathArea{};
}
