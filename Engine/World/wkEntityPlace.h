// The arithmetic of an entity's place that every kind of entity shares: cells, the place inside a
// cell, the world matrix of a position and a yaw, and boxes carried into the world.
#pragma once

#include "Engine/Api/wkGeometry.h"
#include "Engine/Api/wkMatrix.h"

namespace wkEntityPlace {

// The cell under a world point, clamped to the 16-bit range of a cell.
UnitCell CellOf(const wkPoint3& position);
// The position moved to `cell`, keeping its place inside its cell and its height.
wkPoint3 MovedToCell(const wkPoint3& position, UnitCell cell);
// The world point at `offset` from the cell's corner; the offset's y is the height.
wkPoint3 InsideCell(UnitCell cell, const wkPoint3& offset);
// The scale along the model's own axes; then the yaw, which turns +z toward +x, as a left-handed turn
// about +y does, so the front (-z) then faces (-sin yaw, 0, -cos yaw); then the position.
wkMatrix WorldMatrix(const wkPoint3& position, float yaw, const wkPoint3& scale);
// A row vector times the matrix.
wkPoint3 Transform(const wkPoint3& p, const wkMatrix& m);
// The axis-aligned box around the box's eight corners carried by the matrix.
wkBox Transformed(const wkBox& box, const wkMatrix& m);

} // namespace wkEntityPlace
