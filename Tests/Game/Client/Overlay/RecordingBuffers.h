// A buffer source that keeps what it is given, so that tests read back the bytes that the overlay
// geometry uploads and the draw calls it makes.
#pragma once

#include "Engine/Api/wkIBufferManager.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <vector>

namespace Tests {

// Buffers live in a map by id. Ids count up from zero and are not used again after a release, so a
// draw or write with a released id finds nothing and returns false instead of reaching a newer
// buffer.
class RecordingBuffers final : public wkIBufferManager {
public:
    struct Buffer {
        bool vertices = false;
        uint32_t format = 0;
        std::vector<uint8_t> bytes;
        std::vector<uint16_t> indices;
    };
    struct DrawCall {
        int32_t vertices, indices;
        wkPrimitive type;
        uint32_t firstVertex, firstIndex, primitives;
    };

    // Stands for a source without index buffers. It affects creation only, so set it before the
    // code under test asks for its buffers.
    bool refuseIndexBuffers = false;
    std::map<int32_t, Buffer> buffers;
    std::vector<int32_t> released;
    std::vector<DrawCall> draws;
    // Counts successful writes to both kinds of buffer; a refused write leaves it as it was.
    uint32_t writes = 0;

    int32_t CreateVertexBuffer(uint32_t bytes, uint32_t format) override {
        buffers[next] = {true, format, std::vector<uint8_t>(bytes), {}};
        return next++;
    }
    int32_t CreateIndexBuffer(uint32_t count) override {
        if (refuseIndexBuffers)
            return kNoBuffer;
        buffers[next] = {false, 0, {}, std::vector<uint16_t>(count)};
        return next++;
    }
    void ReleaseBuffer(int32_t id) override {
        buffers.erase(id);
        released.push_back(id);
    }
    bool WriteVertices(int32_t id, uint32_t offset, const void* data, uint32_t bytes) override {
        auto found = buffers.find(id);
        // An unknown id and the id of an index buffer are both refused. The offset and the size
        // are in bytes here.
        if (found == buffers.end() || !found->second.vertices || offset + bytes > found->second.bytes.size())
            return false;
        std::memcpy(found->second.bytes.data() + offset, data, bytes);
        ++writes;
        return true;
    }
    bool WriteIndices(int32_t id, uint32_t first, const uint16_t* indices, uint32_t count) override {
        auto found = buffers.find(id);
        // Here the range is counted in indices, not bytes, so only the copy below scales by the
        // index size.
        if (found == buffers.end() || found->second.vertices || first + count > found->second.indices.size())
            return false;
        std::memcpy(found->second.indices.data() + first, indices, count * sizeof(uint16_t));
        ++writes;
        return true;
    }
    bool Draw(int32_t vertices, int32_t indices, wkPrimitive type, uint32_t firstVertex, uint32_t firstIndex,
              uint32_t primitives) override {
        // Recorded before the ids are checked, so a test also sees a draw call that returns false.
        draws.push_back({vertices, indices, type, firstVertex, firstIndex, primitives});
        // A draw without indices passes kNoBuffer, which is valid although the map has no such
        // entry.
        return buffers.count(vertices) && (indices == kNoBuffer || buffers.count(indices));
    }

    // The vertices of a vertex buffer, read back as the given layout.
    template <typename Vertex>
    std::vector<Vertex> VerticesOf(int32_t id, uint32_t first, uint32_t count) const {
        std::vector<Vertex> out(count);
        // The range is in vertices: with 28-byte vertices, first = 4 reads from byte 112. An
        // unknown id throws from at(), but the caller must keep first + count within the buffer.
        std::memcpy(out.data(), buffers.at(id).bytes.data() + first * sizeof(Vertex), count * sizeof(Vertex));
        return out;
    }

private:
    int32_t next = 0;
};

} // namespace Tests
