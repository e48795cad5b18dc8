// The overlay geometry batches: primitive counts, index rebasing, the upload into one pair of GPU
// buffers and their growth, and the draw calls per batch.
#include "Game/Client/Overlay/wkGeometryBuffer.h"
#include "Tests/Game/Client/Overlay/RecordingBuffers.h"
#include "Tests/Support/LogCapture.h"

#include <boost/numeric/conversion/cast.hpp>
#include <gtest/gtest.h>

#include <vector>

namespace {

using Tests::RecordingBuffers;

// Vertices differ in x alone, which is enough to tell after an upload which one landed where.
wkVertex_DT3X2 At(float x) {
    return {x, 0, 0, 0xFFFFFFFF, 0, 0, 0, 0};
}

std::vector<wkVertex_DT3X2> Row(uint32_t count) {
    std::vector<wkVertex_DT3X2> row;
    for (uint32_t i = 0; i < count; ++i)
        row.push_back(At(static_cast<float>(i)));
    return row;
}

// The geometry is declared after its buffer source and so is destroyed first, while the source
// still exists to take the buffers back.
class GeometryBuffer : public testing::Test {
protected:
    RecordingBuffers buffers;
    wkWorldGeometry geometry{&buffers};
};

struct CountCase {
    int32_t type;
    uint32_t vertices, indices, primitives;
};

// For n vertices a triangle list counts n / 3, a triangle strip n - 2, a line strip n - 1, a line
// list n / 2 and a point list n. Given indices replace the vertices in that sum: 4 vertices with 6
// indices are 6 / 3 = 2 triangles. Type 9 is none of the known ones; its vertices are accepted but
// count as no primitives.
TEST_F(GeometryBuffer, EachTypeCountsItsPrimitivesFromIndicesElseVertices) {
    const CountCase cases[] = {
        {kGeometryTriangleList, 3, 0, 1},
        {kGeometryTriangleList, 4, 6, 2},
        {kGeometryTriangleStrip, 4, 0, 2},
        {kGeometryLineStrip, 2, 0, 1},
        {kGeometryLineList, 4, 0, 2},
        {kGeometryPointList, 5, 0, 5},
        {9, 4, 0, 0},
    };
    const std::vector<uint16_t> indices = {0, 1, 2, 1, 3, 2};
    for (const CountCase& c : cases) {
        geometry.Clear();
        EXPECT_EQ(geometry.BeginBatch(c.type), 0);
        const auto vertices = Row(c.vertices);
        // The index pointer is passed in each case; a count of zero is what makes the call
        // unindexed.
        ASSERT_TRUE(geometry.AddPrimitives(vertices.data(), c.vertices, indices.data(), c.indices));
        EXPECT_EQ(geometry.GetBatch(0).primitiveCount, c.primitives) << "type " << c.type;
    }
}

// Each call is a strip of its own: 4 - 2 = 2 triangles, twice, make 4. Counting all 8 vertices as
// a single strip would give 6.
TEST_F(GeometryBuffer, SeveralCallsOnOneStripAddTheirCountsEach) {
    geometry.BeginBatch(kGeometryTriangleStrip);
    const auto four = Row(4);
    geometry.AddPrimitives(four.data(), 4, nullptr, 0);
    geometry.AddPrimitives(four.data(), 4, nullptr, 0);
    EXPECT_EQ(geometry.GetBatch(0).primitiveCount, 4u);
}

TEST_F(GeometryBuffer, WithoutACurrentBatchNothingIsAdded) {
    const auto three = Row(3);
    EXPECT_FALSE(geometry.AddPrimitives(three.data(), 3, nullptr, 0));
    // AddBatch only appends a batch and returns its index. BeginBatch, used by the other tests,
    // also makes the batch current, which AddPrimitives needs.
    EXPECT_EQ(geometry.AddBatch(kGeometryTriangleList), 0);
    EXPECT_EQ(geometry.GetCurrentBatch(), -1) << "AddBatch leaves the current batch";
    EXPECT_FALSE(geometry.AddPrimitives(three.data(), 3, nullptr, 0));
    EXPECT_EQ(geometry.GetVertexTotal(), 0u);
}

TEST_F(GeometryBuffer, QuadIndicesAreRebasedOntoTheBatchesVertices) {
    geometry.BeginBatch(kGeometryTriangleList);
    const auto quad = Row(4);
    const std::vector<uint16_t> first(geometry.MakeQuadIndices().begin(), geometry.MakeQuadIndices().end());
    EXPECT_EQ(first, (std::vector<uint16_t>{0, 1, 2, 1, 3, 2}));
    const auto indices = geometry.MakeQuadIndices();
    // Both calls pass the same indices, counted from the quad's own first vertex. The batch adds
    // the number of vertices it already holds, so the second quad's 0, 1, 2, 1, 3, 2 is stored as
    // 4, 5, 6, 5, 7, 6.
    geometry.AddPrimitives(quad.data(), 4, indices.data(), 6);
    geometry.AddPrimitives(quad.data(), 4, indices.data(), 6);
    const auto& batch = geometry.GetBatch(0);
    const std::vector<uint16_t> added(batch.indices.begin(), batch.indices.end());
    EXPECT_EQ(added, (std::vector<uint16_t>{0, 1, 2, 1, 3, 2, 4, 5, 6, 5, 7, 6}));
    EXPECT_TRUE(batch.indexed);
}

TEST(GeometryBufferWithoutIndices, IndicesAreIgnoredAndTheVerticesCount) {
    RecordingBuffers buffers;
    // Set before the geometry is built, since it takes its buffers from the source on
    // construction.
    buffers.refuseIndexBuffers = true;
    wkWorldGeometry geometry(&buffers);
    geometry.BeginBatch(kGeometryTriangleList);
    const auto six = Row(6);
    const uint16_t indices[] = {0, 1, 2};
    geometry.AddPrimitives(six.data(), 6, indices, 3);
    // Six vertices make 6 / 3 = 2 triangles; had the three indices counted, there would be one.
    EXPECT_EQ(geometry.GetBatch(0).primitiveCount, 2u);
    EXPECT_FALSE(geometry.GetBatch(0).indexed);
    EXPECT_EQ(geometry.Upload(), kGeometryOk);
    EXPECT_EQ(geometry.Draw(0), kGeometryOk);
    ASSERT_EQ(buffers.draws.size(), 1u);
    EXPECT_EQ(buffers.draws[0].indices, wkIBufferManager::kNoBuffer);
}

// The second batch starts behind the first one's 4 vertices and 6 indices. Its x values begin at
// 10, so reading four vertices from position 4 shows that they are its own and not the first
// batch's.
TEST_F(GeometryBuffer, UploadPlacesTheBatchesOneAfterAnotherAndEachDrawsItsOwnRange) {
    geometry.BeginBatch(kGeometryTriangleList);
    const auto quad = Row(4);
    auto indices = geometry.MakeQuadIndices();
    geometry.AddPrimitives(quad.data(), 4, indices.data(), 6);
    geometry.BeginBatch(kGeometryTriangleList);
    const std::vector<wkVertex_DT3X2> second = {At(10), At(11), At(12), At(13)};
    geometry.AddPrimitives(second.data(), 4, indices.data(), 6);
    ASSERT_EQ(geometry.Upload(), kGeometryOk);

    EXPECT_EQ(geometry.GetBatch(1).vertexStart, 4u);
    EXPECT_EQ(geometry.GetBatch(1).indexStart, 6u);
    const auto uploaded = buffers.VerticesOf<wkVertex_DT3X2>(geometry.GetVertexBufferId(), 4, 4);
    EXPECT_EQ(uploaded[0].x, 10.0f);
    EXPECT_EQ(uploaded[3].x, 13.0f);
    // Entry 6 is the second batch's first index. It stays 0 rather than 4, because the draw call's
    // firstVertex moves the whole batch; adding the start here too would shift it twice.
    EXPECT_EQ(buffers.buffers.at(geometry.GetIndexBufferId()).indices[6], 0)
        << "indices count from the batch";

    EXPECT_EQ(geometry.Draw(1), kGeometryOk);
    ASSERT_EQ(buffers.draws.size(), 1u);
    const auto& draw = buffers.draws[0];
    EXPECT_EQ(draw.type, wkPrimitive::TriangleList);
    EXPECT_EQ(draw.firstVertex, 4u);
    EXPECT_EQ(draw.firstIndex, 6u);
    EXPECT_EQ(draw.primitives, 2u);
    EXPECT_EQ(draw.indices, geometry.GetIndexBufferId());
}

// An empty batch is a success that never reaches the buffer source, whereas an index outside the
// batches is a failure.
TEST_F(GeometryBuffer, EmptyBatchesUploadNothingAndDrawNothing) {
    geometry.BeginBatch(kGeometryTriangleList);
    EXPECT_EQ(geometry.Upload(), kGeometryOk);
    EXPECT_EQ(buffers.writes, 0u);
    EXPECT_EQ(geometry.Draw(0), kGeometryOk);
    EXPECT_TRUE(buffers.draws.empty());
    EXPECT_EQ(geometry.Draw(1), kGeometryFailed) << "no such batch";
    EXPECT_EQ(geometry.Draw(-1), kGeometryFailed);
}

TEST_F(GeometryBuffer, AFrameTooLargeGrowsTheBufferOnceAndWarnsOnce) {
    Tests::LogCapture log;
    // One vertex more than the initial capacity of 3000.
    const auto many = Row(3001);
    for (int frame = 0; frame < 2; ++frame) {
        // Without this the second frame would add to the first, and 6002 vertices would overflow
        // the grown buffer of 6000 as well. With it the second frame fits, so there is no further
        // warning or release.
        geometry.Clear();
        geometry.BeginBatch(kGeometryPointList);
        geometry.AddPrimitives(many.data(), 3001, nullptr, 0);
        EXPECT_EQ(geometry.Upload(), kGeometryOk);
    }
    const auto warnings =
        log.Matching(Log::Warning, {"Vertex buffer overflow. Current size: 3000, requested size: "
                                    "3001. Increasing vertex buffer"});
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_EQ(geometry.GetVertexCapacity(), 6000u);
    EXPECT_EQ(buffers.buffers.at(geometry.GetVertexBufferId()).bytes.size(), 6000u * sizeof(wkVertex_DT3X2));
    EXPECT_EQ(buffers.released.size(), 1u) << "the small buffer is given back";
}

TEST_F(GeometryBuffer, TooManyIndicesGrowTheIndexBuffer) {
    Tests::LogCapture log;
    geometry.BeginBatch(kGeometryTriangleList);
    const auto quad = Row(4);
    const auto indices = geometry.MakeQuadIndices();
    // 501 quads need 3006 indices, just over 3000, but only 2004 vertices, so the index buffer
    // grows and the vertex buffer does not.
    for (int i = 0; i < 501; ++i)
        geometry.AddPrimitives(quad.data(), 4, indices.data(), 6);
    EXPECT_EQ(geometry.Upload(), kGeometryOk);
    EXPECT_EQ(log.Matching(Log::Warning, {"Index buffer overflow. Current size: 3000 requested size: 3006."})
                  .size(),
              1u);
    EXPECT_EQ(geometry.GetIndexCapacity(), 6000u);
}

TEST_F(GeometryBuffer, ABatchBeyondSixteenBitIndicesThrows) {
    geometry.BeginBatch(kGeometryPointList);
    const auto many = Row(65536);
    // The first call starts at vertex 0 and still passes. The next would start at 65536, one more
    // than 16 bits hold, and the checked conversion throws even though no indices are given.
    ASSERT_TRUE(geometry.AddPrimitives(many.data(), 65536, nullptr, 0));
    EXPECT_THROW(geometry.AddPrimitives(many.data(), 1, nullptr, 0), boost::numeric::positive_overflow);
}

TEST_F(GeometryBuffer, ClearKeepsTheRecordsForTheNextFrame) {
    geometry.BeginBatch(kGeometryTriangleList);
    const auto six = Row(6);
    geometry.AddPrimitives(six.data(), 6, nullptr, 0);
    geometry.Clear();
    EXPECT_EQ(geometry.GetBatchCount(), 0u);
    EXPECT_EQ(geometry.GetCurrentBatch(), 0) << "the current batch is kept";
    // The first record is taken into use again: it gets the new type and a zero count, and its
    // vertices are emptied, but the memory for the earlier six remains, which spares the next
    // frame an allocation.
    EXPECT_EQ(geometry.AddBatch(kGeometryLineList), 0);
    EXPECT_EQ(geometry.GetBatch(0).primitiveType, kGeometryLineList);
    EXPECT_EQ(geometry.GetBatch(0).primitiveCount, 0u);
    EXPECT_TRUE(geometry.GetBatch(0).vertices.IsEmpty());
    EXPECT_GE(geometry.GetBatch(0).vertices.GetCapacity(), 6u) << "its storage stays";
}

TEST(GeometryBufferLifetime, TheGpuBuffersAreGivenBackAndNoSourceMakesNone) {
    RecordingBuffers buffers;
    {
        // The inner scope ends the geometry's life before the source's, so the check after it can
        // see that the map is empty.
        wkScreenGeometry geometry(&buffers);
        EXPECT_EQ(buffers.buffers.at(geometry.GetVertexBufferId()).format, kVertexScreenColourTexture);
        // Room for 3000 vertices from the start, at 28 bytes for each screen vertex: 84000 bytes.
        EXPECT_EQ(buffers.buffers.at(geometry.GetVertexBufferId()).bytes.size(), 3000u * 28u);
    }
    EXPECT_TRUE(buffers.buffers.empty());
    // Without a source, batches can still be begun and filled in memory; the failure shows only at
    // Upload.
    wkScreenGeometry none(nullptr);
    EXPECT_EQ(none.GetVertexBufferId(), -1);
    none.BeginBatch(kGeometryTriangleList);
    const wkVertex_DT4 v[3] = {};
    none.AddPrimitives(v, 3, nullptr, 0);
    EXPECT_EQ(none.Upload(), kGeometryFailed);
}

} // namespace
