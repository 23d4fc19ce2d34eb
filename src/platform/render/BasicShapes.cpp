/*
 * Builds boxes, floor planes and upright quads, all through one helper that appends a face of four
 * vertices and two triangles. Corners must be passed counter-clockwise as seen from outside,
 * starting at the texture's origin, because their order fixes both the winding and the texture
 * coordinates.
 */
#include "platform/render/BasicShapes.h"

#include <cstdint>

namespace trelm {
namespace {

// One face as a quad from its four corners in counter-clockwise order seen from outside.
void addFace(MeshData& mesh, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normal, Color color, float uvMax) {
    // Indices count from the vertices already present, so faces can be appended one after another.
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    mesh.vertices.push_back({a, normal, {0, 0}, color});
    mesh.vertices.push_back({b, normal, {uvMax, 0}, color});
    mesh.vertices.push_back({c, normal, {uvMax, uvMax}, color});
    mesh.vertices.push_back({d, normal, {0, uvMax}, color});
    // Both triangles share the a-c diagonal and keep the corner order, so they face the same way.
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

}

MeshData BasicShapes::box(Vec3 size, Color color) {
    const Vec3 h = size * 0.5f;
    MeshData m;
    // Six faces of four vertices: corners are not shared, since each face needs its own normal.
    m.vertices.reserve(24);
    m.indices.reserve(36);
    addFace(m, {-h.x, -h.y, h.z}, {h.x, -h.y, h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}, {0, 0, 1}, color, 1);
    addFace(m, {h.x, -h.y, -h.z}, {-h.x, -h.y, -h.z}, {-h.x, h.y, -h.z}, {h.x, h.y, -h.z}, {0, 0, -1}, color, 1);
    addFace(m, {h.x, -h.y, h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, h.y, h.z}, {1, 0, 0}, color, 1);
    addFace(m, {-h.x, -h.y, -h.z}, {-h.x, -h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, h.y, -h.z}, {-1, 0, 0}, color, 1);
    addFace(m, {-h.x, h.y, h.z}, {h.x, h.y, h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z}, {0, 1, 0}, color, 1);
    addFace(m, {-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {-h.x, -h.y, h.z}, {0, -1, 0}, color, 1);
    return m;
}

MeshData BasicShapes::plane(float width, float depth, float uvRepeat, Color color) {
    const float x = width * 0.5f, z = depth * 0.5f;
    MeshData m;
    addFace(m, {-x, 0, z}, {x, 0, z}, {x, 0, -z}, {-x, 0, -z}, {0, 1, 0}, color, uvRepeat);
    return m;
}

MeshData BasicShapes::quad(float width, float height, Color color) {
    const float x = width * 0.5f, y = height * 0.5f;
    MeshData m;
    addFace(m, {-x, -y, 0}, {x, -y, 0}, {x, y, 0}, {-x, y, 0}, {0, 0, 1}, color, 1);
    return m;
}

}
