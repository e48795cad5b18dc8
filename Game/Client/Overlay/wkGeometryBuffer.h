// The overlay geometry of one frame: selection circles, unit bars and screen quads are collected in
// CPU-side batches, copied together into one dynamic vertex buffer and one index buffer of the engine,
// and drawn one batch per draw call.
//
// Each frame the owner calls Clear, AddBatch or BeginBatch for every batch it needs, AddPrimitives into
// them, Upload once and Draw per batch. Batch records keep their storage from frame to frame, so a
// steady frame allocates nothing; the GPU buffers only ever grow, by doubling.
#pragma once

#include "Game/Client/Overlay/wkGeometryVertex.h"
#include "Game/Common/Util/kaArray.h"

#include <cstdint>
#include <span>

class wkIBufferManager;
class wkIMaterial;

// Results of Upload and Draw.
enum wkGeometryResult : int32_t {
    kGeometryOk = 0,
    kGeometryFailed = static_cast<int32_t>(0x80004005),
};

// Primitive types of a batch, with the number of primitives that n elements add.
enum wkGeometryPrimitive : int32_t {
    kGeometryTriangleStrip = 0, // n - 2
    kGeometryTriangleList = 1,  // n / 3
    kGeometryTriangles = 2,     // n / 3
    kGeometryLineStrip = 3,     // n - 1
    kGeometryLineList = 4,      // n / 2
    kGeometryLines = 5,         // n / 2
    kGeometryPointList = 6,     // n; never drawn indexed
};

template <typename Vertex>
struct wkGeometryBatch {
    uint32_t vertexStart = 0; // in the GPU vertex buffer, set by Upload
    uint32_t indexStart = 0;  // in the GPU index buffer, set by Upload
    int32_t primitiveType = 0;
    wkIMaterial* material = nullptr; // begun around the batch's draw when set
    uint32_t primitiveCount = 0;
    bool indexed = false;
    kaArray<Vertex> vertices;
    kaArray<uint16_t> indices;
};

template <typename Vertex, typename Index = unsigned short>
class wkGeometryBuffer {
public:
    static constexpr uint32_t kStartCapacity = 3000;

    // Creates the GPU buffers at the source, which outlives this buffer; a null source makes none.
    explicit wkGeometryBuffer(wkIBufferManager* source);
    // Releases the GPU buffers.
    virtual ~wkGeometryBuffer();
    wkGeometryBuffer(const wkGeometryBuffer&) = delete;
    wkGeometryBuffer& operator=(const wkGeometryBuffer&) = delete;

    // A batch of the type at the end of those in use; its index. Does not make it current.
    virtual int32_t AddBatch(int32_t primitiveType);
    // AddBatch, and makes the new batch current.
    virtual int32_t BeginBatch(int32_t primitiveType);
    // Empties every batch in use and then uses none; record storage and the current batch are kept.
    virtual void Clear();
    virtual void ClearCurrentBatch();
    // Empties the batch's vertices and indices, keeping their storage.
    virtual void ClearBatch(int32_t batch);

    // Makes a batch current for AddPrimitives; false for one outside the batch records.
    bool SetCurrentBatch(int32_t batch);
    // Appends to the current batch; indices count from the first of these vertices and are ignored
    // without an index buffer. False without a current batch. Throws boost::numeric::positive_overflow
    // when the batch already holds more vertices than 16-bit indices reach.
    bool AddPrimitives(const Vertex* vertices, uint32_t vertexCount, const Index* indices,
                       uint32_t indexCount);
    // Copies every batch in use into the GPU buffers, growing them when they are too small.
    int32_t Upload();
    // Draws one batch uploaded this frame.
    int32_t Draw(int32_t batch);
    // The six indices of one quad whose vertices 0 and 3 are opposite corners; valid until the next call.
    std::span<const Index> MakeQuadIndices();

    bool CreateVertexBuffer(uint32_t capacity);
    bool CreateIndexBuffer(uint32_t capacity);
    // The engine binds a draw's buffers itself: this checks that those the next draws use exist.
    bool Bind(bool vertices, bool indices) const;

    uint32_t GetBatchCount() const { return batchCount; }
    int32_t GetCurrentBatch() const { return currentBatch; }
    const wkGeometryBatch<Vertex>& GetBatch(uint32_t batch) const { return batches[batch]; }
    uint32_t GetVertexCapacity() const { return vertexCapacity; }
    uint32_t GetIndexCapacity() const { return indexCapacity; }
    int32_t GetVertexBufferId() const { return vertexBufferId; }
    int32_t GetIndexBufferId() const { return indexBufferId; }
    uint32_t GetVertexTotal() const;
    uint32_t GetIndexTotal() const;

private:
    bool IsBatch(int32_t batch) const {
        return batch >= 0 && static_cast<uint32_t>(batch) < batches.GetCount();
    }
    bool UploadVertices();
    bool UploadIndices();

    uint32_t format = Vertex::kFormat;
    int32_t vertexBufferId = -1;
    int32_t indexBufferId = -1;
    uint32_t vertexCapacity = kStartCapacity;
    uint32_t indexCapacity = kStartCapacity;
    wkIBufferManager* bufferSource;
    kaArray<wkGeometryBatch<Vertex>> batches;
    int32_t currentBatch = -1;
    uint32_t batchCount = 0;
    kaArray<Index> quadIndices;
};

using wkScreenGeometry = wkGeometryBuffer<wkVertex_DT4, unsigned short>;
using wkWorldGeometry = wkGeometryBuffer<wkVertex_DT3X2, unsigned short>;
