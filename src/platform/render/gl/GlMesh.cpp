/*
 * Keeps one mesh in a vertex array with its own vertex and index buffers, and draws many copies
 * from an instance buffer owned by the caller. upload() records the per-vertex layout and enables
 * the instance slots, but bindInstanced() must supply their pointers before a draw. A GL context
 * has to be current for upload, drawing and deleting.
 */
#include "platform/render/gl/GlMesh.h"

#include <algorithm>
#include <cstdint>

#include "platform/render/gl/GlApi.h"

namespace trelm {
namespace {

// Attribute slots shared with the mesh shader.
constexpr GLuint aPosition = 0, aNormal = 1, aUv = 2, aColor = 3, iModel = 4, iNormal = 8, iColor = 11;

// With a buffer bound, GL reads the pointer argument as a byte offset into it.
const void* byteOffset(std::size_t n) { return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(n)); }

}

GlMesh::~GlMesh() {
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool GlMesh::upload(const MeshData& data) {
    // All checks run before any GL call, so a rejected upload leaves the earlier contents and
    // bounds as they were.
    if (data.vertices.empty() || data.indices.size() < 3) return false;
    for (std::uint32_t i : data.indices)
        if (i >= data.vertices.size()) return false;
    // Names are created once; a later upload refills the same buffers.
    if (!vao_) {
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glGenBuffers(1, &ibo_);
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    // The vertex array remembers this binding, so it must be made while vao_ is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(aPosition);
    glVertexAttribPointer(aPosition, 3, GL_FLOAT, GL_FALSE, stride, byteOffset(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(aNormal);
    glVertexAttribPointer(aNormal, 3, GL_FLOAT, GL_FALSE, stride, byteOffset(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(aUv);
    glVertexAttribPointer(aUv, 2, GL_FLOAT, GL_FALSE, stride, byteOffset(offsetof(MeshVertex, uv)));
    glEnableVertexAttribArray(aColor);
    glVertexAttribPointer(aColor, 4, GL_FLOAT, GL_FALSE, stride, byteOffset(offsetof(MeshVertex, color)));
    // A 4x4 matrix takes four slots, 4 to 7, one per column. Divisor 1 advances them once per
    // instance instead of once per vertex.
    for (GLuint i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(iModel + i);
        glVertexAttribDivisor(iModel + i, 1);
    }
    for (GLuint i = 0; i < 3; ++i) {
        glEnableVertexAttribArray(iNormal + i);
        glVertexAttribDivisor(iNormal + i, 1);
    }
    glEnableVertexAttribArray(iColor);
    glVertexAttribDivisor(iColor, 1);
    // Unbinding keeps later index buffer bindings from altering this vertex array.
    glBindVertexArray(0);
    indexCount_ = static_cast<int>(data.indices.size());

    Vec3 lo = data.vertices[0].position, hi = lo;
    for (const auto& v : data.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    // The sphere is centred on the bounding box, which is simple but not always the tightest fit.
    // Points at x = 0 and x = 4 alone give centre 2 and radius 2.
    const Vec3 centre = (lo + hi) * 0.5f;
    float radius = 0.0f;
    for (const auto& v : data.vertices) radius = std::max(radius, glm::length(v.position - centre));
    bounds_ = glm::vec4(centre, radius);
    return true;
}

void GlMesh::bindInstanced(unsigned instanceBuffer, std::size_t offset) const {
    // The vertex array stays bound for the draw that follows; the caller unbinds it when done.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(GlInstance));
    // Columns lie 16 bytes apart in the model matrix and 12 in the normal matrix below.
    for (GLuint i = 0; i < 4; ++i)
        glVertexAttribPointer(iModel + i, 4, GL_FLOAT, GL_FALSE, stride,
                              byteOffset(offset + offsetof(GlInstance, model) + i * 4 * sizeof(float)));
    for (GLuint i = 0; i < 3; ++i)
        glVertexAttribPointer(iNormal + i, 3, GL_FLOAT, GL_FALSE, stride,
                              byteOffset(offset + offsetof(GlInstance, normal) + i * 3 * sizeof(float)));
    glVertexAttribPointer(iColor, 4, GL_FLOAT, GL_FALSE, stride, byteOffset(offset + offsetof(GlInstance, color)));
}

void GlMesh::drawInstanced(unsigned instanceBuffer, std::size_t first, std::size_t count) const {
    // The draw call takes no first instance, so the start is built into the attribute pointers: an
    // instance is 29 floats, 116 bytes, so first = 3 starts at byte 348.
    bindInstanced(instanceBuffer, first * sizeof(GlInstance));
    glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
}

// Passing -1 matches neither state, so the first call always sets GL.
void setFaceCulling(bool cull, int& current) {
    const int want = cull ? 1 : 0;
    if (want == current) return;
    if (cull)
        glEnable(GL_CULL_FACE);
    else
        glDisable(GL_CULL_FACE);
    current = want;
}

}
