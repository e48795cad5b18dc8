// The window device's dynamic buffers by id (wkIBufferManager): OpenGL buffer objects, each vertex
// buffer with the attribute layout of its format, drawn through the current material.
#pragma once

#include "Engine/Api/wkIBufferManager.h"

#include <epoxy/gl.h>

#include <functional>
#include <map>
#include <vector>

class wkMaterialManager;

class wkBufferManager final : public wkIBufferManager {
public:
    // `holdsContext` tells whether the calling thread holds the device's context.
    wkBufferManager(wkMaterialManager& materials, std::function<bool()> holdsContext)
        : materials(materials), holdsContext(std::move(holdsContext)) {}
    ~wkBufferManager() override = default;
    wkBufferManager(const wkBufferManager&) = delete;
    wkBufferManager& operator=(const wkBufferManager&) = delete;

    int32_t CreateVertexBuffer(uint32_t bytes, uint32_t format) override;
    int32_t CreateIndexBuffer(uint32_t count) override;
    void ReleaseBuffer(int32_t id) override;
    bool WriteVertices(int32_t id, uint32_t offsetBytes, const void* data, uint32_t bytes) override;
    bool WriteIndices(int32_t id, uint32_t first, const uint16_t* indices, uint32_t count) override;
    bool Draw(int32_t vertices, int32_t indices, wkPrimitive type, uint32_t firstVertex, uint32_t firstIndex,
              uint32_t primitives) override;

    // Frees every buffer; the caller holds the context.
    void ReleaseGpu();

private:
    struct Buffer {
        GLuint buffer = 0;
        GLuint vao = 0; // vertex buffers only
        uint32_t bytes = 0;
        uint32_t format = 0;           // 0 for an index buffer
        std::vector<uint16_t> indices; // a copy of an index buffer, to check draws against
    };

    Buffer* Find(int32_t id, bool vertices);
    int32_t Add(Buffer buffer);
    static void Free(Buffer& buffer);

    wkMaterialManager& materials;
    std::function<bool()> holdsContext;
    std::map<int32_t, Buffer> buffers;
    int32_t nextId = 0;
};
