#pragma once
// Plain triangle-mesh data: what the procedural model kit produces and the renderer uploads.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace trelm {

struct MeshVertex {
    Vec3 position{0.0f};
    Vec3 normal{0.0f, 1.0f, 0.0f};
    Vec2 uv{0.0f};
    // Per-vertex tint multiplied with the material colour (lets one mesh carry several painted parts).
    Color color{1, 1, 1, 1};
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;  // triangles, counter-clockwise seen from outside
};

}
