/*
 * Converts between world points and cells, builds the world matrix of an entity and carries points
 * and boxes through it, with the translation in the matrix's last row.
 */
#include "Engine/World/wkEntityPlace.h"

#include <algorithm>
#include <cmath>

namespace wkEntityPlace {

// Rounds down, not toward zero, so with cells of 10 units 37 gives cell 3 and -5 gives cell -1.
// The clamp must come before the cast, because a float beyond the range of int16_t has no defined
// conversion.
UnitCell CellOf(const wkPoint3& position) {
    const auto cell = [](float v) {
        return static_cast<int16_t>(std::clamp(std::floor(v / kWorldUnitsPerCell), -32768.0f, 32767.0f));
    };
    return {cell(position.x), cell(position.z)};
}

wkPoint3 MovedToCell(const wkPoint3& position, UnitCell cell) {
    return {cell.x * kWorldUnitsPerCell + std::fmod(position.x, kWorldUnitsPerCell), position.y,
            cell.y * kWorldUnitsPerCell + std::fmod(position.z, kWorldUnitsPerCell)};
}

wkPoint3 InsideCell(UnitCell cell, const wkPoint3& offset) {
    return {cell.x * kWorldUnitsPerCell + offset.x, offset.y, cell.y * kWorldUnitsPerCell + offset.z};
}

wkMatrix WorldMatrix(const wkPoint3& position, float yaw, const wkPoint3& scale) {
    const float c = std::cos(yaw), s = std::sin(yaw);
    wkMatrix m;
    // Each of the first three rows is a model axis after the yaw, times that axis's own scale.
    m.m = {c * scale.x, 0, -s * scale.x, 0, 0,          scale.y,    0,          0,
           s * scale.z, 0, c * scale.z,  0, position.x, position.y, position.z, 1};
    return m;
}

wkPoint3 Transform(const wkPoint3& p, const wkMatrix& m) {
    return {p.x * m(0, 0) + p.y * m(1, 0) + p.z * m(2, 0) + m(3, 0),
            p.x * m(0, 1) + p.y * m(1, 1) + p.z * m(2, 1) + m(3, 1),
            p.x * m(0, 2) + p.y * m(1, 2) + p.z * m(2, 2) + m(3, 2)};
}

wkBox Transformed(const wkBox& box, const wkMatrix& m) {
    wkBox out{{1e30f, 1e30f, 1e30f}, {-1e30f, -1e30f, -1e30f}};
    for (int corner = 0; corner < 8; ++corner) {
        // The bits of the corner number pick max or min for each axis: 5, binary 101, takes max x,
        // min y and max z.
        const wkPoint3 p = Transform({corner & 1 ? box.max.x : box.min.x, corner & 2 ? box.max.y : box.min.y,
                                      corner & 4 ? box.max.z : box.min.z},
                                     m);
        out.min = {std::min(out.min.x, p.x), std::min(out.min.y, p.y), std::min(out.min.z, p.z)};
        out.max = {std::max(out.max.x, p.x), std::max(out.max.y, p.y), std::max(out.max.z, p.z)};
    }
    return out;
}

} // namespace wkEntityPlace
