// The fog of war over a map: a cell is unseen until a visibility disc lights it, visible while one
// does, and visited after. The picture is one texel a cell, sampled with soft edges, and shared with
// the minimap.
#pragma once

#include "Engine/Api/wkIWorld.h"

#include <epoxy/gl.h>

#include <atomic>
#include <map>
#include <vector>

class wkFogOfWar {
public:
    static constexpr uint8_t kUnseenTexel = 0;
    static constexpr uint8_t kVisitedTexel = 128;
    static constexpr uint8_t kVisibleTexel = 255;

    wkFogOfWar(uint32_t width, uint32_t height);
    ~wkFogOfWar();
    wkFogOfWar(const wkFogOfWar&) = delete;
    wkFogOfWar& operator=(const wkFogOfWar&) = delete;

    int32_t AddDisc(float x, float z, float radius);
    void MoveDisc(int32_t handle, float x, float z);
    void RemoveDisc(int32_t handle);
    // Marks the disc's cells visited without lighting them.
    void MarkVisited(float x, float z, float radius);
    wkFogState GetState(int32_t x, int32_t y) const;

    // Brings the picture up to date; the caller holds the context.
    GLuint Texture();
    uint32_t GetWidth() const { return width; }
    uint32_t GetHeight() const { return height; }
    void ReleaseGpu();
    // Whether there is a GPU copy to free: none before the first picture.
    bool HoldsGpu() const { return texture != 0; }

private:
    struct Disc {
        float x, z, radius;
    };
    void Recount() const;
    // Calls `cell` with the index of every cell whose centre lies in the disc.
    template <typename Cell>
    void ForEachCellIn(const Disc& disc, Cell cell) const;

    uint32_t width, height;
    std::map<int32_t, Disc> discs;
    // Shared by every map's fog, so that no handle comes back after a new map.
    static inline std::atomic<int32_t> nextHandle = 1;
    mutable std::vector<uint8_t> visited; // 1 once seen; brought up to date when read
    mutable std::vector<uint8_t> texels;
    mutable bool dirty = true;
    // The texels changed since the last upload. Apart from `dirty`, because the minimap's reads bring
    // the texels up to date between two frames of the view.
    mutable bool uploadDue = true;
    GLuint texture = 0;
};
