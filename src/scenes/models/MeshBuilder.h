#pragma once
// Appends flat-shaded low-poly primitives to a mesh: every face gets its own vertices and normal.
#include <array>
#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/core/Log.h"
#include "platform/geometry/MeshData.h"

namespace trelm {

// Primitives are given in builder space and land in the mesh through the current transform.
// UVs are planar per face in builder-space metres times the UV scale, so stacked boxes share one
// texture grid (window stripes line up across a building's pieces). Footprints are Vec2(x, z).
class MeshBuilder {
public:
    MeshBuilder() = default;
    // Continues an existing mesh instead of starting empty.
    explicit MeshBuilder(MeshData start);

    // Sets the colour given to every vertex appended from now on.
    void setColor(Color color);
    // Sets the builder-space to mesh-space transform for primitives appended from now on.
    void setTransform(const glm::mat4& transform);
    // Same, from scale, then rotation, then translation.
    void setTransform(Vec3 position, Quat rotation = Quat(1, 0, 0, 0), Vec3 scale = Vec3(1.0f));
    // Goes back to the identity transform.
    void resetTransform();
    // Sets texture repeats per builder-space metre along a face's across (u) and up (v) directions.
    void setUvScale(Vec2 repeatsPerMetre);

    // Axis-aligned box.
    void box(Vec3 center, Vec3 size);
    // Box with every edge chamfered by `bevel` (shrunk to fit small boxes).
    void bevelBox(Vec3 center, Vec3 size, float bevel);
    // Ramp: full height along its +Z edge, sloping down to nothing at its -Z edge.
    void wedge(Vec3 center, Vec3 size);
    // Block whose top rectangle (x, z) may be smaller than the bottom and shifted along Z.
    void taperedBox(Vec3 baseCenter, Vec2 bottomSize, Vec2 topSize, float height, float topShiftZ = 0.0f);
    // Convex block from two quads of corners (0-3 and 4-7, matching order); faces orient themselves.
    void hexahedron(const std::array<Vec3, 8>& corners);
    // Cylinder along Y with `segments` sides; caps close both ends.
    void cylinder(Vec3 center, float radius, float height, int segments, bool caps = true);
    // Cone standing on its base disc, tip up +Y.
    void cone(Vec3 baseCenter, float radius, float height, int segments);
    // Sphere with `segments` around and `rings` bands from pole to pole.
    void sphere(Vec3 center, float radius, int segments, int rings);
    // Capsule along Y; `height` is end to end including the round ends.
    void capsule(Vec3 center, float radius, float height, int segments, int rings);
    // One quad, corners counter-clockwise seen from the side it faces.
    void quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d);
    // One triangle, counter-clockwise seen from the side it faces.
    void triangle(Vec3 a, Vec3 b, Vec3 c);
    // Upward-facing rectangle in the XZ plane, split into a grid of cells.
    void plane(Vec3 center, Vec2 size, int cellsX = 1, int cellsZ = 1);
    // Prism over a footprint (any winding, may be concave) from height `bottom` to `top`; a
    // footprint of fewer than three corners adds nothing and warns `log`.
    void extrude(const std::vector<Vec2>& footprint, float bottom, float top, bool bottomCap = true,
                 LogTarget log = {});

    // Returns the mesh built so far.
    const MeshData& mesh() const;
    // Returns the mesh and leaves the builder empty (colour, transform and UV scale are kept).
    MeshData take();

private:
    void face(std::vector<Vec3> points, const std::vector<std::uint32_t>* triangles = nullptr);
    void convexFace(std::vector<Vec3> points, Vec3 inside);
    void lathe(const std::vector<Vec2>& profile, Vec3 origin, int segments, Vec3 inside);

    MeshData mesh_;
    glm::mat4 transform_{1.0f};
    bool mirrored_ = false;
    Color color_{1, 1, 1, 1};
    Vec2 uvScale_{1.0f};
};

}
