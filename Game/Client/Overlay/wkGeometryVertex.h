// The two vertex layouts of the overlay geometry, byte for byte as the engine's buffers take them
// (wkIBufferManager.h).
#pragma once

#include "Engine/Api/wkIBufferManager.h"

#include <cstdint>

// A screen point: x, y in device pixels (y down), z in 0..1, rhw 1.
struct wkVertex_DT4 {
    static constexpr uint32_t kFormat = kVertexScreenColourTexture;
    float x, y, z, rhw;
    uint32_t colour; // ARGB
    float u, v;
};

// A world point in world units, with two texture pairs.
struct wkVertex_DT3X2 {
    static constexpr uint32_t kFormat = kVertexWorldColourTwoTextures;
    float x, y, z;
    uint32_t colour; // ARGB
    float u0, v0;
    float u1, v1;
};

static_assert(sizeof(wkVertex_DT4) == 28 && sizeof(wkVertex_DT3X2) == 32);
