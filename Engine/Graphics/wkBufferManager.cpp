/*
 * Keeps vertex and index buffers in one map and draws ranges of them. A vertex buffer owns a
 * vertex array that records its layout; an index buffer keeps a copy of its indices in memory.
 * Writes update the copy together with the GL buffer, and Draw reads it to check a range before
 * the GPU sees it. Creating and writing need the context on the calling thread, and drawing needs
 * a current material and an open frame.
 */
#include "wkBufferManager.h"

#include "wkMaterialManager.h"

#include <algorithm>
#include <cstddef>
#include <limits>

namespace {

// Screen: four position floats (16), colour (4) and one texture pair (8) make 28. World: three
// floats (12), colour (4) and two pairs (16) make 32. DescribeVertices takes its offsets from the
// same layout.
constexpr uint32_t kScreenVertexBytes = 28;
constexpr uint32_t kWorldVertexBytes = 32;
constexpr uint32_t kIndexBytes = 2;
constexpr uint32_t kMaxBufferBytes = 64u << 20; // a frame's overlays stay far below this

uint32_t VertexBytes(uint32_t format) {
    switch (format) {
    case kVertexScreenColourTexture:
        return kScreenVertexBytes;
    case kVertexWorldColourTwoTextures:
        return kWorldVertexBytes;
    default:
        // Zero marks an unknown format, which CreateVertexBuffer refuses.
        return 0;
    }
}

// With a buffer bound, GL takes its pointer arguments as byte offsets into that buffer.
const void* At(size_t offset) {
    return reinterpret_cast<const void*>(offset);
}

// The attributes of geometry.vert: position, ARGB colour (BGRA bytes in memory), two texture pairs.
void DescribeVertices(uint32_t format) {
    const GLsizei stride = static_cast<GLsizei>(VertexBytes(format));
    const bool screen = format == kVertexScreenColourTexture;
    const size_t colour = screen ? 16 : 12;
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, screen ? 4 : 3, GL_FLOAT, GL_FALSE, stride, At(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride, At(colour));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, At(colour + 4));
    if (!screen) {
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, At(colour + 12));
    }
}

struct Primitive {
    GLenum mode;
    uint32_t elements; // for n primitives: elements = n * per + extra
    uint32_t extra;
};

Primitive ToGl(wkPrimitive type) {
    switch (type) {
    case wkPrimitive::TriangleStrip:
        return {GL_TRIANGLE_STRIP, 1, 2};
    case wkPrimitive::TriangleList:
        return {GL_TRIANGLES, 3, 0};
    case wkPrimitive::LineStrip:
        return {GL_LINE_STRIP, 1, 1};
    case wkPrimitive::LineList:
        return {GL_LINES, 2, 0};
    case wkPrimitive::PointList:
        break;
    }
    return {GL_POINTS, 1, 0};
}

// The sum is made in 64 bits: in 32 bits, 4294967295 + 1 would wrap to 0 and pass.
bool Fits(uint64_t first, uint64_t count, uint64_t capacity) {
    return first + count <= capacity;
}

} // namespace

// Ids only count up and are not used again after a release, so an old id cannot reach a newer
// buffer.
int32_t wkBufferManager::Add(Buffer buffer) {
    if (nextId == std::numeric_limits<int32_t>::max())
        return kNoBuffer;
    buffers.emplace(nextId, buffer);
    return nextId++;
}

int32_t wkBufferManager::CreateVertexBuffer(uint32_t bytes, uint32_t format) {
    if (!holdsContext() || !VertexBytes(format) || bytes == 0 || bytes > kMaxBufferBytes)
        return kNoBuffer;
    Buffer b{0, 0, bytes, format, {}};
    glGenVertexArrays(1, &b.vao);
    glBindVertexArray(b.vao);
    glGenBuffers(1, &b.buffer);
    // The buffer must be bound before DescribeVertices, since each attribute pointer records the
    // buffer bound at that moment into the bound vertex array.
    glBindBuffer(GL_ARRAY_BUFFER, b.buffer);
    glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_DYNAMIC_DRAW);
    DescribeVertices(format);
    glBindVertexArray(0);
    return Add(b);
}

int32_t wkBufferManager::CreateIndexBuffer(uint32_t count) {
    if (!holdsContext() || count == 0 || count > kMaxBufferBytes / kIndexBytes)
        return kNoBuffer;
    Buffer b{0, 0, count * kIndexBytes, 0, std::vector<uint16_t>(count)};
    glGenBuffers(1, &b.buffer);
    // The copy target is used because binding an element array buffer would change whichever
    // vertex array is bound.
    glBindBuffer(GL_COPY_WRITE_BUFFER, b.buffer);
    glBufferData(GL_COPY_WRITE_BUFFER, b.bytes, nullptr, GL_DYNAMIC_DRAW);
    return Add(b);
}

void wkBufferManager::Free(Buffer& buffer) {
    if (buffer.vao)
        glDeleteVertexArrays(1, &buffer.vao);
    glDeleteBuffers(1, &buffer.buffer);
}

void wkBufferManager::ReleaseBuffer(int32_t id) {
    const auto found = buffers.find(id);
    if (found == buffers.end())
        return;
    Free(found->second);
    buffers.erase(found);
}

void wkBufferManager::ReleaseGpu() {
    for (auto& [id, buffer] : buffers)
        Free(buffer);
    buffers.clear();
}

wkBufferManager::Buffer* wkBufferManager::Find(int32_t id, bool vertices) {
    const auto found = buffers.find(id);
    // An id of the wrong kind gives null just as an unknown one does; a format of 0 means an index
    // buffer.
    if (found == buffers.end() || (found->second.format != 0) != vertices)
        return nullptr;
    return &found->second;
}

bool wkBufferManager::WriteVertices(int32_t id, uint32_t offsetBytes, const void* data, uint32_t bytes) {
    Buffer* b = Find(id, true);
    if (!b || !data || !Fits(offsetBytes, bytes, b->bytes) || !holdsContext())
        return false;
    glBindBuffer(GL_COPY_WRITE_BUFFER, b->buffer);
    glBufferSubData(GL_COPY_WRITE_BUFFER, offsetBytes, bytes, data);
    return true;
}

bool wkBufferManager::WriteIndices(int32_t id, uint32_t first, const uint16_t* indices, uint32_t count) {
    Buffer* b = Find(id, false);
    if (!b || !indices || !Fits(first, count, b->bytes / kIndexBytes) || !holdsContext())
        return false;
    // Every check comes before this copy, so a refused write leaves the copy and the GL buffer in
    // step.
    std::copy(indices, indices + count, b->indices.begin() + first);
    glBindBuffer(GL_COPY_WRITE_BUFFER, b->buffer);
    glBufferSubData(GL_COPY_WRITE_BUFFER, static_cast<GLintptr>(first) * kIndexBytes,
                    static_cast<GLsizeiptr>(count) * kIndexBytes, indices);
    return true;
}

bool wkBufferManager::Draw(int32_t vertices, int32_t indices, wkPrimitive type, uint32_t firstVertex,
                           uint32_t firstIndex, uint32_t primitives) {
    Buffer* v = Find(vertices, true);
    Buffer* i = indices == kNoBuffer ? nullptr : Find(indices, false);
    if (!materials.GetCurrentMaterial() || !materials.InFrame() || !v || (indices != kNoBuffer && !i))
        return false;
    const Primitive p = ToGl(type);
    // Two triangles take 2 * 1 + 2 = 4 elements as a strip and 2 * 3 + 0 = 6 as a list. Zero
    // primitives are handled apart, as a strip would otherwise still count its 2 extra elements.
    const uint64_t elements = primitives ? uint64_t{primitives} * p.elements + p.extra : 0;
    const uint32_t vertexBytes = VertexBytes(v->format);
    if (elements == 0)
        return true;
    materials.SetScreenVertices(v->format == kVertexScreenColourTexture);
    glBindVertexArray(v->vao);
    if (i) {
        // This also bounds elements by the buffer's size, so the later cast to GLsizei cannot
        // overflow.
        if (!Fits(firstIndex, elements, i->bytes / kIndexBytes))
            return false;
        // Indices count from firstVertex, and every one must name a vertex of the buffer.
        const auto from = i->indices.begin() + firstIndex;
        const uint16_t highest = *std::max_element(from, from + static_cast<ptrdiff_t>(elements));
        // With firstVertex 100 and a highest index of 3, the buffer must hold 104 vertices, 2912
        // bytes in the screen format. The division rounds down, so a partial vertex at the end
        // does not count.
        if (!Fits(firstVertex, uint64_t{highest} + 1, v->bytes / vertexBytes))
            return false;
        // The element binding belongs to the vertex array, so it is set after the array is bound,
        // on each indexed draw.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, i->buffer);
        glDrawElementsBaseVertex(p.mode, static_cast<GLsizei>(elements), GL_UNSIGNED_SHORT,
                                 At(size_t{firstIndex} * kIndexBytes), static_cast<GLint>(firstVertex));
    } else {
        if (!Fits(firstVertex, elements, v->bytes / vertexBytes))
            return false;
        glDrawArrays(p.mode, static_cast<GLint>(firstVertex), static_cast<GLsizei>(elements));
    }
    glBindVertexArray(0);
    return true;
}
