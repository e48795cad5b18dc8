/*
 * Keeps the discs and a visited flag per cell, and derives one texel per cell from them on demand.
 * Changes only set dirty; the next GetState or Texture runs Recount, so many moves between two
 * reads cost one pass. Visibility is rebuilt from the discs each time, while a visited flag is
 * never cleared.
 */
#include "wkFogOfWar.h"

#include "Engine/Api/wkGeometry.h"
#include "Engine/Graphics/wkGlTexture.h"

#include <algorithm>
#include <cmath>

wkFogOfWar::wkFogOfWar(uint32_t w, uint32_t h)
    : width(w), height(h), visited(static_cast<size_t>(w) * h, 0),
      texels(static_cast<size_t>(w) * h, kUnseenTexel) {}

wkFogOfWar::~wkFogOfWar() = default;

int32_t wkFogOfWar::AddDisc(float x, float z, float radius) {
    const int32_t handle = nextHandle++;
    discs[handle] = {x, z, std::max(radius, 0.0f)};
    dirty = true;
    return handle;
}

void wkFogOfWar::MoveDisc(int32_t handle, float x, float z) {
    const auto found = discs.find(handle);
    if (found == discs.end())
        return;
    found->second.x = x;
    found->second.z = z;
    dirty = true;
}

void wkFogOfWar::RemoveDisc(int32_t handle) {
    dirty |= discs.erase(handle) > 0;
}

void wkFogOfWar::MarkVisited(float x, float z, float radius) {
    ForEachCellIn({x, z, std::max(radius, 0.0f)}, [this](size_t i) { visited[i] = 1; });
    dirty = true;
}

template <typename Cell>
void wkFogOfWar::ForEachCellIn(const Disc& disc, Cell cell) const {
    const float r = disc.radius / kWorldUnitsPerCell;
    const float cx = disc.x / kWorldUnitsPerCell, cy = disc.z / kWorldUnitsPerCell;
    // The box is clipped to the map, so a disc far outside gives an empty range.
    const int32_t x0 = std::max(0, static_cast<int32_t>(std::floor(cx - r)));
    const int32_t x1 = std::min(static_cast<int32_t>(width) - 1, static_cast<int32_t>(std::ceil(cx + r)));
    const int32_t y0 = std::max(0, static_cast<int32_t>(std::floor(cy - r)));
    const int32_t y1 = std::min(static_cast<int32_t>(height) - 1, static_cast<int32_t>(std::ceil(cy + r)));
    for (int32_t y = y0; y <= y1; ++y)
        for (int32_t x = x0; x <= x1; ++x) {
            // Measured in cells, to the cell's centre: a disc at (2.5, 2.5) with radius 1 scans 1
            // to 4 on both axes but passes five cells, (2, 2) and its four direct neighbours.
            const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            if (dx * dx + dy * dy <= r * r)
                cell(static_cast<size_t>(y) * width + x);
        }
}

void wkFogOfWar::Recount() const {
    std::vector<uint8_t> visible(texels.size(), 0);
    for (const auto& [handle, disc] : discs)
        ForEachCellIn(disc, [&visible](size_t i) { visible[i] = 1; });
    for (size_t i = 0; i < texels.size(); ++i) {
        // Remembers a lit cell, so that it falls back to visited, not unseen, once its disc
        // leaves.
        visited[i] |= visible[i];
        texels[i] = visible[i] ? kVisibleTexel : visited[i] ? kVisitedTexel : kUnseenTexel;
    }
    dirty = false;
    pictureStale = true;
}

wkFogState wkFogOfWar::GetState(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= static_cast<int32_t>(width) || y >= static_cast<int32_t>(height))
        return wkFogState::Unseen;
    if (dirty)
        Recount();
    const uint8_t t = texels[static_cast<size_t>(y) * width + x];
    return t == kVisibleTexel   ? wkFogState::Visible
           : t == kVisitedTexel ? wkFogState::Visited
                                : wkFogState::Unseen;
}

GLuint wkFogOfWar::Texture() {
    const bool fresh = !texture;
    if (fresh) {
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        wkClampTexture2D(GL_LINEAR, GL_LINEAR);
    }
    if (dirty)
        Recount();
    // A new texture has no storage yet, so it is filled even if the texels have not changed, as
    // after ReleaseGpu.
    if (fresh || pictureStale) {
        glBindTexture(GL_TEXTURE_2D, texture);
        // Rows are packed at one byte a cell; with GL's default alignment of 4, a map 5 cells wide
        // would be read at 8 bytes a row.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, static_cast<GLsizei>(width), static_cast<GLsizei>(height), 0,
                     GL_RED, GL_UNSIGNED_BYTE, texels.data());
        pictureStale = false;
    }
    return texture;
}

void wkFogOfWar::ReleaseGpu() {
    if (texture)
        glDeleteTextures(1, &texture);
    // Zero makes the next Texture call build the picture anew.
    texture = 0;
}
