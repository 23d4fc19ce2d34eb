#pragma once
// A mesh in GPU buffers, set up to be drawn instanced: per-vertex attributes from its own buffer,
// per-instance transform and colour from a shared buffer the mesh pass fills each frame.
#include <cstddef>

#include "platform/geometry/MeshData.h"

namespace trelm {

// What one instance contributes, as the vertex shader reads it.
struct GlInstance {
    float model[16];
    float normal[9];  // inverse transpose of the model's upper 3x3, so scaled boxes light correctly
    float color[4];
};

// Turns back-face culling on or off, touching GL only when `cull` differs from `current` (the
// last state set, -1 when unknown); batches sorted by it switch rarely.
void setFaceCulling(bool cull, int& current);

class GlMesh {
public:
    GlMesh() = default;
    ~GlMesh();
    GlMesh(const GlMesh&) = delete;
    GlMesh& operator=(const GlMesh&) = delete;

    // Uploads vertices and indices; false for an empty mesh or an index past the vertex list.
    bool upload(const MeshData& data);
    // Binds the vertex array and points the instance attributes at `offset` bytes into `instanceBuffer`.
    void bindInstanced(unsigned instanceBuffer, std::size_t offset) const;
    // Draws `count` instances of the mesh from `instanceBuffer`, starting at instance `first`.
    void drawInstanced(unsigned instanceBuffer, std::size_t first, std::size_t count) const;
    // Number of indices (three per triangle).
    int indexCount() const { return indexCount_; }
    // Bounding sphere in model space: centre xyz, radius w.
    glm::vec4 bounds() const { return bounds_; }

private:
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
    int indexCount_ = 0;
    glm::vec4 bounds_{0.0f};
};

}
