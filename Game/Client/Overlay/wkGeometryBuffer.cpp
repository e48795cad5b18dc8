/*
 * Gathers vertices and indices into CPU-side batches, copies them back to back into shared GPU
 * buffers and draws each batch from its own range. Indices stay relative to their batch; the
 * upload records where each batch starts and the draw passes those starts on, so a batch must be
 * uploaded before it is drawn. batchCount says how many records are in use, while batches may hold
 * more from earlier frames.
 */
#include "Game/Client/Overlay/wkGeometryBuffer.h"

#include "Engine/Api/wkIBufferManager.h"
#include "Engine/Api/wkIMaterial.h"
#include "Stockpile/Log.h"

#include <boost/numeric/conversion/cast.hpp>

#include <optional>

namespace {

// The engine's primitive of a batch type; none for a type outside the table.
std::optional<wkPrimitive> PrimitiveTypeToD3D(int32_t type) {
    switch (type) {
    case kGeometryTriangleStrip:
        return wkPrimitive::TriangleStrip;
    case kGeometryTriangleList:
    case kGeometryTriangles:
        return wkPrimitive::TriangleList;
    case kGeometryLineStrip:
        return wkPrimitive::LineStrip;
    case kGeometryLineList:
    case kGeometryLines:
        return wkPrimitive::LineList;
    case kGeometryPointList:
        return wkPrimitive::PointList;
    default:
        return std::nullopt;
    }
}

// Six elements make 4 strip triangles, 2 list triangles, 5 strip lines, 3 list lines or 6 points;
// a remainder is dropped, so 7 list elements still make 2 triangles. The checks before the
// subtractions keep a short strip at 0, where unsigned arithmetic would wrap to about four
// billion.
uint32_t PrimitivesOf(int32_t type, uint32_t n) {
    switch (type) {
    case kGeometryTriangleStrip:
        return n >= 2 ? n - 2 : 0;
    case kGeometryTriangleList:
    case kGeometryTriangles:
        return n / 3;
    case kGeometryLineStrip:
        return n >= 1 ? n - 1 : 0;
    case kGeometryLineList:
    case kGeometryLines:
        return n / 2;
    case kGeometryPointList:
        return n;
    default:
        return 0;
    }
}

// Doubles until the need is met: from 3000 with 7000 needed it goes through 6000 to 12000. A
// capacity of 0 starts at 1, since 0 would never grow, and the 64-bit sum keeps the last doubling
// from wrapping before it is clamped.
uint32_t Doubled(uint32_t capacity, uint32_t needed) {
    uint64_t grown = capacity ? capacity : 1;
    while (grown < needed)
        grown *= 2;
    return static_cast<uint32_t>(std::min<uint64_t>(grown, UINT32_MAX));
}

// Two triangles that share the edge between vertices 1 and 2. They run along it in opposite
// directions, which gives both the same winding, so culling treats them alike.
constexpr uint16_t kQuad[] = {0, 1, 2, 1, 3, 2};

} // namespace

// With a null source both calls return false and the ids keep their initial value. Batches can
// still be filled then, but uploading any vertices fails.
template <typename Vertex, typename Index>
wkGeometryBuffer<Vertex, Index>::wkGeometryBuffer(wkIBufferManager* source) : bufferSource(source) {
    CreateVertexBuffer(kStartCapacity);
    CreateIndexBuffer(kStartCapacity);
}

template <typename Vertex, typename Index>
wkGeometryBuffer<Vertex, Index>::~wkGeometryBuffer() {
    if (bufferSource && vertexBufferId != wkIBufferManager::kNoBuffer)
        bufferSource->ReleaseBuffer(vertexBufferId);
    if (bufferSource && indexBufferId != wkIBufferManager::kNoBuffer)
        bufferSource->ReleaseBuffer(indexBufferId);
}

// Takes the next record in use, or appends one when none is left over. A reused record's vertices,
// indices and primitive count are not touched here: they are empty because Clear emptied them
// before it set batchCount to 0.
template <typename Vertex, typename Index>
int32_t wkGeometryBuffer<Vertex, Index>::AddBatch(int32_t primitiveType) {
    ++batchCount;
    if (batchCount <= batches.GetCount()) {
        // A reused record starts as a fresh one would: the pass fills each position alike every frame.
        wkGeometryBatch<Vertex>& reused = batches[batchCount - 1];
        reused.primitiveType = primitiveType;
        reused.material = nullptr;
        reused.indexed = false;
    } else {
        wkGeometryBatch<Vertex> fresh;
        fresh.primitiveType = primitiveType;
        batches.PushBack(std::move(fresh));
    }
    return static_cast<int32_t>(batchCount) - 1;
}

template <typename Vertex, typename Index>
int32_t wkGeometryBuffer<Vertex, Index>::BeginBatch(int32_t primitiveType) {
    const int32_t batch = AddBatch(primitiveType);
    SetCurrentBatch(batch);
    return batch;
}

template <typename Vertex, typename Index>
void wkGeometryBuffer<Vertex, Index>::Clear() {
    for (uint32_t i = 0; i < batchCount; ++i)
        ClearBatch(static_cast<int32_t>(i));
    batchCount = 0;
}

template <typename Vertex, typename Index>
void wkGeometryBuffer<Vertex, Index>::ClearCurrentBatch() {
    if (currentBatch != -1)
        ClearBatch(currentBatch);
}

// The primitive count must go back to 0 together with the arrays, because AddPrimitives adds to
// it. Type, material and the indexed mark stay until AddBatch reuses the record.
template <typename Vertex, typename Index>
void wkGeometryBuffer<Vertex, Index>::ClearBatch(int32_t batch) {
    if (!IsBatch(batch))
        return;
    wkGeometryBatch<Vertex>& record = batches[static_cast<uint32_t>(batch)];
    record.vertices.Reallocate(record.vertices.GetCapacity(), 0);
    record.indices.Reallocate(record.indices.GetCapacity(), 0);
    record.primitiveCount = 0;
}

// The test is against the records held, not those in use, so an index from an earlier frame is
// still accepted after Clear. Begin the frame's batches before adding to them: a record beyond
// batchCount takes vertices but is not uploaded.
template <typename Vertex, typename Index>
bool wkGeometryBuffer<Vertex, Index>::SetCurrentBatch(int32_t batch) {
    if (!IsBatch(batch))
        return false;
    currentBatch = batch;
    return true;
}

template <typename Vertex, typename Index>
bool wkGeometryBuffer<Vertex, Index>::AddPrimitives(const Vertex* vertices, uint32_t vertexCount,
                                                    const Index* indices, uint32_t indexCount) {
    if (!IsBatch(currentBatch))
        return false;
    wkGeometryBatch<Vertex>& batch = batches[static_cast<uint32_t>(currentBatch)];
    // Taken before the new vertices are appended, so a throw leaves the batch as it was. For a
    // second quad it is 4, which turns the indices 0, 1, 2, 1, 3, 2 into 4, 5, 6, 5, 7, 6.
    const Index base = boost::numeric_cast<Index>(batch.vertices.GetCount());
    // An element that finds no memory is dropped and the rest go on.
    for (uint32_t i = 0; i < vertexCount; ++i)
        batch.vertices.PushBack(vertices[i]);
    // Primitives are counted from the indices when these are taken, otherwise from the vertices: a
    // quad of 4 vertices and 6 indices adds 2 list triangles.
    uint32_t n = vertexCount;
    if (indexBufferId != wkIBufferManager::kNoBuffer && indexCount > 0) {
        for (uint32_t i = 0; i < indexCount; ++i)
            batch.indices.PushBack(static_cast<Index>(indices[i] + base));
        batch.indexed = true;
        n = indexCount;
    }
    if (n > 0)
        batch.primitiveCount += PrimitivesOf(batch.primitiveType, n);
    return true;
}

template <typename Vertex, typename Index>
uint32_t wkGeometryBuffer<Vertex, Index>::GetVertexTotal() const {
    uint32_t total = 0;
    // Both bounds are needed: batchCount goes up before the record is appended, so it can run
    // ahead of the records when an append finds no memory.
    for (uint32_t i = 0; i < batchCount && i < batches.GetCount(); ++i)
        total += batches[i].vertices.GetCount();
    return total;
}

template <typename Vertex, typename Index>
uint32_t wkGeometryBuffer<Vertex, Index>::GetIndexTotal() const {
    uint32_t total = 0;
    for (uint32_t i = 0; i < batchCount && i < batches.GetCount(); ++i)
        total += batches[i].indices.GetCount();
    return total;
}

template <typename Vertex, typename Index>
int32_t wkGeometryBuffer<Vertex, Index>::Upload() {
    if (batchCount == 0 || GetVertexTotal() == 0)
        return kGeometryOk;
    // Both uploads run before their results are joined, so a failure with the vertices does not
    // keep the indices from being written.
    const bool vertices = UploadVertices();
    const bool hasIndices = indexBufferId != wkIBufferManager::kNoBuffer;
    const bool indices = !hasIndices || UploadIndices();
    return vertices && indices && Bind(true, hasIndices) ? kGeometryOk : kGeometryFailed;
}

template <typename Vertex, typename Index>
bool wkGeometryBuffer<Vertex, Index>::Bind(bool vertices, bool indices) const {
    if (!bufferSource)
        return false;
    return (!vertices || vertexBufferId != wkIBufferManager::kNoBuffer) &&
           (!indices || indexBufferId != wkIBufferManager::kNoBuffer);
}

template <typename Vertex, typename Index>
bool wkGeometryBuffer<Vertex, Index>::UploadVertices() {
    const uint32_t total = GetVertexTotal();
    if (vertexCapacity < total) {
        SC_LOG(app, Warning) << "Vertex buffer overflow. Current size: " << vertexCapacity
                             << ", requested size: " << total << ". Increasing vertex buffer\n";
        // Growing replaces the buffer and loses its contents. That does no harm here, because
        // every batch in use is written again from offset 0 below.
        CreateVertexBuffer(Doubled(vertexCapacity, total));
    }
    if (!bufferSource || vertexBufferId == wkIBufferManager::kNoBuffer)
        return false;
    bool written = true;
    uint32_t offset = 0;
    for (uint32_t i = 0; i < batchCount && i < batches.GetCount(); ++i) {
        wkGeometryBatch<Vertex>& batch = batches[i];
        // Batches of 100 and 40 vertices start at 0 and 100; with 28-byte vertices the second is
        // written at byte 2800. An empty batch gets a start too but writes nothing.
        batch.vertexStart = offset;
        const uint32_t count = batch.vertices.GetCount();
        if (count > 0)
            written &= bufferSource->WriteVertices(vertexBufferId, offset * sizeof(Vertex),
                                                   batch.vertices.begin(), count * sizeof(Vertex));
        offset += count;
    }
    return written;
}

template <typename Vertex, typename Index>
bool wkGeometryBuffer<Vertex, Index>::UploadIndices() {
    const uint32_t total = GetIndexTotal();
    if (indexCapacity < total) {
        // This record has no comma before "requested", unlike the vertex one.
        SC_LOG(app, Warning) << "Index buffer overflow. Current size: " << indexCapacity
                             << " requested size: " << total << ". Increasing index buffer\n";
        CreateIndexBuffer(Doubled(indexCapacity, total));
    }
    if (!bufferSource || indexBufferId == wkIBufferManager::kNoBuffer)
        return false;
    bool written = true;
    uint32_t offset = 0;
    for (uint32_t i = 0; i < batchCount && i < batches.GetCount(); ++i) {
        wkGeometryBatch<Vertex>& batch = batches[i];
        batch.indexStart = offset;
        const uint32_t count = batch.indices.GetCount();
        // Unlike the vertex call, this one takes its offset and count in indices, not in bytes.
        if (count > 0)
            written &= bufferSource->WriteIndices(indexBufferId, offset, batch.indices.begin(), count);
        offset += count;
    }
    return written;
}

template <typename Vertex, typename Index>
int32_t wkGeometryBuffer<Vertex, Index>::Draw(int32_t batchIndex) {
    if (!IsBatch(batchIndex) || !bufferSource)
        return kGeometryFailed;
    const wkGeometryBatch<Vertex>& batch = batches[static_cast<uint32_t>(batchIndex)];
    const std::optional<wkPrimitive> type = PrimitiveTypeToD3D(batch.primitiveType);
    if (batch.primitiveCount == 0 || !type)
        return kGeometryOk;
    if (batch.indexed && batch.primitiveType != kGeometryPointList && batch.vertices.IsEmpty())
        return kGeometryOk;
    // The checks above come first so that a batch with nothing to draw never opens its material.
    // When Begin fails, End is not called.
    if (batch.material && !batch.material->Begin(0))
        return kGeometryFailed;
    const bool indexed = batch.indexed && batch.primitiveType != kGeometryPointList;
    const bool drawn =
        bufferSource->Draw(vertexBufferId, indexed ? indexBufferId : wkIBufferManager::kNoBuffer, *type,
                           batch.vertexStart, indexed ? batch.indexStart : 0, batch.primitiveCount);
    // The material is closed on a failed draw too, so that the next one can begin.
    if (batch.material)
        batch.material->End();
    return drawn ? kGeometryOk : kGeometryFailed;
}

template <typename Vertex, typename Index>
std::span<const Index> wkGeometryBuffer<Vertex, Index>::MakeQuadIndices() {
    quadIndices.Reallocate(quadIndices.GetCapacity(), 0);
    for (const uint16_t index : kQuad)
        quadIndices.PushBack(boost::numeric_cast<Index>(index));
    return {quadIndices.begin(), quadIndices.GetCount()};
}

template <typename Vertex, typename Index>
bool wkGeometryBuffer<Vertex, Index>::CreateVertexBuffer(uint32_t capacity) {
    if (!bufferSource || capacity == 0)
        return false;
    // The old buffer is released before the new one is made, so its id must not be kept across a
    // call that creates or grows.
    if (vertexBufferId != wkIBufferManager::kNoBuffer)
        bufferSource->ReleaseBuffer(vertexBufferId);
    const uint64_t bytes = uint64_t{capacity} * sizeof(Vertex);
    vertexBufferId = bytes > UINT32_MAX
                         ? wkIBufferManager::kNoBuffer
                         : bufferSource->CreateVertexBuffer(static_cast<uint32_t>(bytes), format);
    vertexCapacity = capacity;
    return vertexBufferId != wkIBufferManager::kNoBuffer;
}

template <typename Vertex, typename Index>
bool wkGeometryBuffer<Vertex, Index>::CreateIndexBuffer(uint32_t capacity) {
    if (!bufferSource)
        return false;
    // A capacity of 0 creates nothing and still counts as success.
    if (capacity > 0) {
        if (indexBufferId != wkIBufferManager::kNoBuffer)
            bufferSource->ReleaseBuffer(indexBufferId);
        indexBufferId = bufferSource->CreateIndexBuffer(capacity);
    }
    indexCapacity = capacity;
    return indexBufferId != wkIBufferManager::kNoBuffer || capacity == 0;
}

// The member bodies live in this source file, so each vertex type in use needs an instantiation
// here; without one its users fail to link.
template class wkGeometryBuffer<wkVertex_DT4, unsigned short>;
template class wkGeometryBuffer<wkVertex_DT3X2, unsigned short>;
