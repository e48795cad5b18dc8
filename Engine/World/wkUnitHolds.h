// The cells that the units of a map hold in its path grid: the body of every unit that stands on the
// map, in its layer (ground or air). A unit tells the map when its cell changes, but it goes into a
// building and comes out again without a word, so before every path search the holds of units whose
// on-map or static flag has changed are brought up to date.
#pragma once

#include "Engine/Api/wkIMapUnit.h"
#include "Engine/World/Path/wkPathGrid.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class wkUnitHolds {
public:
    explicit wkUnitHolds(wkPathGrid& grid) : grid(grid) {}

    // Takes the unit's present cells, or gives them up when it no longer stands on the map. A unit
    // not seen before is added.
    void Sync(wkIMapUnit& unit);
    // Sync for every unit whose flags changed since it was last seen.
    void SyncChanged();
    // Gives up the unit's cells and forgets it.
    void Forget(const wkIMapUnit& unit);
    // The cells that the unit holds in that layer, or an empty area.
    wkPathArea HeldBy(const wkIMapUnit& unit, wkPathLayer layer) const;

private:
    struct Entry {
        wkIMapUnit* unit = nullptr;
        // The unit's flags when it was last seen.
        bool onMap = false;
        bool isStatic = false;
        bool holding = false;
        wkPathLayer layer = wkPathLayer::Ground;
        wkPathArea area;
    };

    void Update(Entry& entry);

    wkPathGrid& grid;
    std::vector<Entry> entries;
    std::unordered_map<const wkIMapUnit*, uint32_t> slots; // index into entries
};
