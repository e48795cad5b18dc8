/*
 * Puts a mesh's vertices and indices into buffers tied to one vertex array, and frees the three
 * names together.
 */
#include "Engine/Graphics/wkIndexedMesh.h"

void wkIndexedMesh::Upload(const void* vertices, size_t bytes, const std::vector<uint32_t>& indices,
                           size_t stride, std::initializer_list<Attribute> layout) {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ibo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), vertices, GL_STATIC_DRAW);
    // The vertex array records this binding, so it has to be bound already; Bind() then brings the
    // indices back by itself.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    for (const Attribute& attribute : layout) {
        glEnableVertexAttribArray(attribute.index);
        // Bytes are colours, read as 0 to 1; everything else is taken as it stands.
        glVertexAttribPointer(attribute.index, attribute.count, attribute.type,
                              attribute.type == GL_UNSIGNED_BYTE ? GL_TRUE : GL_FALSE,
                              static_cast<GLsizei>(stride), reinterpret_cast<void*>(attribute.offset));
    }
}

void wkIndexedMesh::Free() {
    // vao is zero before the first upload and after a Free, so a repeated call does nothing.
    if (!vao)
        return;
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ibo);
    // IsUploaded() turns false again, which lets the owner upload anew.
    vao = vbo = ibo = 0;
}
