// The GL objects of a mesh that is uploaded once and drawn many times: a vertex array with its vertex
// and index buffers. Freeing is explicit, since it needs the context that made them.
#pragma once

#include <epoxy/gl.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

class wkIndexedMesh {
public:
    // One float or normalised-byte attribute of the vertex layout.
    struct Attribute {
        GLuint index;
        GLint count;
        GLenum type;
        size_t offset;
    };

    bool IsUploaded() const { return vao != 0; }
    // Creates the objects, copies the vertices and indices and sets the layout; leaves the array bound.
    template <typename Vertex>
    void Upload(const std::vector<Vertex>& vertices, const std::vector<uint32_t>& indices,
                std::initializer_list<Attribute> layout) {
        Upload(vertices.data(), vertices.size() * sizeof(Vertex), indices, sizeof(Vertex), layout);
    }
    void Bind() const { glBindVertexArray(vao); }
    void Free();

private:
    void Upload(const void* vertices, size_t bytes, const std::vector<uint32_t>& indices, size_t stride,
                std::initializer_list<Attribute> layout);

    GLuint vao = 0, vbo = 0, ibo = 0;
};
