// Dynamic GPU buffers of the window device, addressed by id, for the game's per-frame geometry. A
// draw goes through the current material (wkIMaterial.h), which gives it its look.
#pragma once

#include <cstdint>

// The vertex layouts, numbered as the game's geometry batches know them.
enum wkVertexFormat : uint32_t {
    // f32 x, y (device pixels, y down), z, rhw; u32 ARGB colour; f32 u, v: 28 bytes.
    kVertexScreenColourTexture = 0x144,
    // f32 x, y, z (world units); u32 ARGB colour; f32 u0, v0, u1, v1: 32 bytes.
    kVertexWorldColourTwoTextures = 0x242,
};

enum class wkPrimitive : int32_t { TriangleStrip, TriangleList, LineStrip, LineList, PointList };

class wkIBufferManager {
public:
    static constexpr int32_t kNoBuffer = -1;

    // A vertex buffer of `bytes` in one of the formats above, or kNoBuffer.
    virtual int32_t CreateVertexBuffer(uint32_t bytes, uint32_t format) = 0;
    // A buffer of `count` 16-bit indices, or kNoBuffer.
    virtual int32_t CreateIndexBuffer(uint32_t count) = 0;
    // Ids are not handed out again.
    virtual void ReleaseBuffer(int32_t id) = 0;
    // Copies into the buffer; false for an unknown id or a range past its end.
    virtual bool WriteVertices(int32_t id, uint32_t offsetBytes, const void* data, uint32_t bytes) = 0;
    virtual bool WriteIndices(int32_t id, uint32_t first, const uint16_t* indices, uint32_t count) = 0;
    // Draws `primitives` from the vertex buffer, through the index buffer unless it is kNoBuffer, with
    // the current material; false without one, for an unknown id, or past a buffer's end.
    virtual bool Draw(int32_t vertices, int32_t indices, wkPrimitive type, uint32_t firstVertex,
                      uint32_t firstIndex, uint32_t primitives) = 0;

protected:
    virtual ~wkIBufferManager() = default;
};
