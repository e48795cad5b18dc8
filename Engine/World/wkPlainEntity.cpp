/*
 * Stores an entity's place as position, yaw and scale, and derives the cell, world matrix and
 * world box on request. A matrix given through SetWorldMatrix replaces the derived one until a
 * setter of position, yaw or scale drops it. It leaves the stored position alone, so GetCell and
 * GetPosition do not reflect it.
 */
#include "Engine/World/wkPlainEntity.h"
#include "Engine/World/wkEntityPlace.h"

#include <algorithm>
#include <cmath>

wkPlainEntity::wkPlainEntity(Owner owner, wkEntityKind kind, std::string meshName, std::string unitName,
                             const wkBox& box)
    : owner(owner), kind(kind), meshName(std::move(meshName)), unitName(std::move(unitName)), box(box) {
    properties[kEntityCastsShadow] = 1;
    properties[kEntityBlendMode] = kBlendNormal;
}

void wkPlainEntity::AttachToMap(wkIMap* onMap) {
    // An entity owned by its map keeps the first map it is given, while a caller's entity can be
    // moved to another or cleared with null.
    if (owner == Owner::Caller || !map)
        map = onMap;
}

UnitCell wkPlainEntity::GetCell() const {
    return wkEntityPlace::CellOf(position);
}

void wkPlainEntity::SetCell(UnitCell cell) {
    position = wkEntityPlace::MovedToCell(position, cell);
    explicitWorld.reset();
}

void wkPlainEntity::SetLocalPosition(const wkPoint3& offset) {
    // The cell is taken from the old position before that is overwritten.
    position = wkEntityPlace::InsideCell(GetCell(), offset);
    explicitWorld.reset();
}

void wkPlainEntity::SetPosition(const wkPoint3& p) {
    position = p;
    explicitWorld.reset();
}

void wkPlainEntity::SetYaw(float radians) {
    yaw = radians;
    explicitWorld.reset();
}

void wkPlainEntity::SetScale(const wkPoint3& s) {
    scale = s;
    explicitWorld.reset();
}

wkMatrix wkPlainEntity::GetWorldMatrix() const {
    return explicitWorld ? *explicitWorld : wkEntityPlace::WorldMatrix(position, yaw, scale);
}

wkBox wkPlainEntity::GetBoundingBox(bool worldSpace) const {
    return worldSpace ? wkEntityPlace::Transformed(box, GetWorldMatrix()) : box;
}

int32_t wkPlainEntity::GetProperty(uint32_t property) const {
    const auto found = properties.find(property);
    // Looked up with find, so that reading an unset property gives 0 without adding an entry.
    return found == properties.end() ? 0 : found->second;
}

// For a caller's entity the pointer is dead after this call; one owned by its map only loses its
// unit.
void wkPlainEntity::Release() {
    Detach();
    if (owner == Owner::Caller)
        delete this;
}
