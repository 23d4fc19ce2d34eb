/*
 * Turns a collider description into a Bullet shape plus the offset and volume that go with it.
 * build makes the scale positive and picks one maker per kind; each maker bakes the scale into its
 * dimensions or vertices. The volume serves as a weight for the centre of mass. A mesh without
 * usable geometry comes back with a null shape, so callers have to test for it.
 */
#include "platform/physics/ShapeBuilder.h"

#include <glm/gtc/constants.hpp>

#include "platform/geometry/MeshData.h"

namespace trelm {
namespace {

// Bullet rounds box corners by the margin and keeps it inside the box; a thin box needs a thinner
// margin or its faces would collapse.
constexpr float kBoxMargin = 0.04f;
// Bullet adds a hull's margin outside its points, so a small one keeps the visible gap small.
constexpr float kHullMargin = 0.005f;
// Floor for half extents and radii, so a zero size still makes a valid shape.
constexpr float kMinExtent = 1e-4f;

BuiltShape box(const ColliderShape& desc, Vec3 scale) {
    BuiltShape b;
    const Vec3 half = glm::max(desc.size * scale * 0.5f, Vec3(kMinExtent));
    auto shape = std::make_unique<btBoxShape>(toBt(half));
    // A 1 m cube gets the full 0.04; with a smallest half extent of 0.05 the margin drops to 0.01.
    shape->setMargin(glm::min(kBoxMargin, 0.2f * glm::min(half.x, glm::min(half.y, half.z))));
    b.shape = std::move(shape);
    b.offset = toBt(desc.center * scale);
    b.volume = 8.0f * half.x * half.y * half.z;
    return b;
}

BuiltShape sphere(const ColliderShape& desc, Vec3 scale) {
    BuiltShape b;
    // A sphere cannot stretch, so the largest axis wins: radius 0.5 at scale (1, 2, 3) becomes
    // 1.5.
    const float r = glm::max(desc.radius * glm::max(scale.x, glm::max(scale.y, scale.z)), kMinExtent);
    b.shape = std::make_unique<btSphereShape>(r);
    b.offset = toBt(desc.center * scale);
    b.volume = 4.0f / 3.0f * glm::pi<float>() * r * r * r;
    return b;
}

BuiltShape capsule(const ColliderShape& desc, Vec3 scale) {
    BuiltShape b;
    const int a = glm::clamp(desc.axis, 0, 2);
    const float r = glm::max(desc.radius * glm::max(scale[(a + 1) % 3], scale[(a + 2) % 3]), kMinExtent);
    // Bullet's capsule height leaves out the caps: height 2 with radius 0.5 gives 1. A height
    // below the diameter gives 0, a plain sphere.
    const float cylinder = glm::max(desc.height * scale[a] - 2.0f * r, 0.0f);
    if (a == 0) b.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
    else if (a == 2) b.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
    else b.shape = std::make_unique<btCapsuleShape>(r, cylinder);
    b.offset = toBt(desc.center * scale);
    b.volume = glm::pi<float>() * r * r * (cylinder + 4.0f / 3.0f * r);
    return b;
}

BuiltShape mesh(const ColliderShape& desc, Vec3 scale, bool hull) {
    BuiltShape b;
    const MeshData* m = desc.mesh;
    if (!m || m->vertices.empty()) return b;
    if (hull) {
        auto shape = std::make_unique<btConvexHullShape>();
        btVector3 lo(0, 0, 0), hi(0, 0, 0);
        bool first = true;
        for (const MeshVertex& v : m->vertices) {
            const btVector3 p = toBt(v.position * scale);
            // false puts off the bounds update until recalcLocalAabb below, instead of repeating
            // it for each point.
            shape->addPoint(p, false);
            // Starts the box at the first point; otherwise it would stretch to include the origin.
            if (first) lo = hi = p;
            lo.setMin(p);
            hi.setMax(p);
            first = false;
        }
        shape->recalcLocalAabb();
        shape->optimizeConvexHull();
        shape->setMargin(kHullMargin);
        const btVector3 size = hi - lo;
        // The hull's volume is not at hand; half its box is a fair weight for the centre of mass.
        b.volume = 0.5f * size.x() * size.y() * size.z();
        b.shape = std::move(shape);
        return b;
    }
    // Leftover indices are ignored: 8 indices make 2 triangles.
    const std::size_t triangles = m->indices.size() / 3;
    if (triangles == 0) return b;
    b.mesh = std::make_unique<btTriangleMesh>(true, false);
    b.mesh->preallocateVertices(static_cast<int>(m->vertices.size()));
    b.mesh->preallocateIndices(static_cast<int>(triangles * 3));
    // false turns off the search for duplicates. Merged vertices would shift the numbering, and
    // the mesh's own indices would no longer fit.
    for (const MeshVertex& v : m->vertices) b.mesh->findOrAddVertex(toBt(v.position * scale), false);
    const auto vertexCount = static_cast<std::uint32_t>(m->vertices.size());
    for (std::size_t t = 0; t < triangles; ++t) {
        const std::uint32_t i0 = m->indices[3 * t], i1 = m->indices[3 * t + 1], i2 = m->indices[3 * t + 2];
        if (i0 >= vertexCount || i1 >= vertexCount || i2 >= vertexCount) continue;
        b.mesh->addTriangleIndices(static_cast<int>(i0), static_cast<int>(i1), static_cast<int>(i2));
    }
    if (b.mesh->getNumTriangles() == 0) {
        b.mesh.reset();
        return b;
    }
    // The shape refers to b.mesh without owning it, so the two must stay together and the mesh
    // must outlive the shape.
    b.shape = std::make_unique<btBvhTriangleMeshShape>(b.mesh.get(), true);
    return b;
}

}

BuiltShape ShapeBuilder::build(const ColliderShape& desc, Vec3 scale, bool solid) {
    // A mirrored axis would make extents negative, and the kMinExtent floor would then flatten the
    // shape.
    scale = glm::abs(scale);
    switch (desc.kind) {
        case ShapeKind::Box: return box(desc, scale);
        case ShapeKind::Sphere: return sphere(desc, scale);
        case ShapeKind::Capsule: return capsule(desc, scale);
        // Bullet's triangle mesh shape is meant for static geometry, so solid forces a hull even
        // when desc.convex is off.
        case ShapeKind::Mesh: return mesh(desc, scale, solid || desc.convex);
    }
    return {};
}

}
