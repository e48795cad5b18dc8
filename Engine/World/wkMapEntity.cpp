/*
 * Works out the cell and the box of a placed object from its rectangle of cells.
 */
#include "Engine/World/wkMapEntity.h"

wkMapEntity::wkMapEntity(uint32_t id, wkIMap& map, const wkPlacedEntity& placed)
    : id(id), map(map), placed(placed) {}

// The middle cell of the rectangle: corner 4 with size 3 gives 5. An even size has two middle
// cells and takes the higher, so size 2 also gives 5.
UnitCell wkMapEntity::GetCell() const {
    return {static_cast<int16_t>(placed.corner.x + placed.size.x / 2),
            static_cast<int16_t>(placed.corner.y + placed.size.y / 2)};
}

wkBox wkMapEntity::GetBoundingBox(bool worldSpace) const {
    const float width = placed.size.x * kWorldUnitsPerCell;
    const float depth = placed.size.y * kWorldUnitsPerCell;
    if (!worldSpace)
        return {{-width / 2, 0.0f, -depth / 2}, {width / 2, placed.height, depth / 2}};
    const float x = placed.corner.x * kWorldUnitsPerCell;
    const float z = placed.corner.y * kWorldUnitsPerCell;
    return {{x, 0.0f, z}, {x + width, placed.height, z + depth}};
}
