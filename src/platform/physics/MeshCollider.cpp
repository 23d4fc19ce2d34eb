/*
 * Holds a shared mesh together with the local box of its vertices, worked out when the mesh is
 * set, and derives world bounds and the shape description from them.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/physics/ColliderBounds.h"

namespace trelm {

void MeshCollider::declare(Declare<MeshCollider>& d) {
    d.field("convex", &MeshCollider::convex_);
    d.value("mesh", &MeshCollider::mesh_);
    // Worked out from the mesh when it was set, so they travel with it.
    d.value("meshBoundsMin", &MeshCollider::localMin_);
    d.value("meshBoundsMax", &MeshCollider::localMax_);
}

void MeshCollider::setMesh(std::shared_ptr<const MeshData> mesh) {
    mesh_ = std::move(mesh);
    // A null or empty mesh ends with a point at the origin instead of the previous mesh's box.
    localMin_ = localMax_ = Vec3(0.0f);
    if (mesh_ && !mesh_->vertices.empty()) {
        // Starting from a vertex keeps the origin out: x from 5 to 8 gives 5..8, not 0..8.
        localMin_ = localMax_ = mesh_->vertices.front().position;
        for (const MeshVertex& v : mesh_->vertices) {
            localMin_ = glm::min(localMin_, v.position);
            localMax_ = glm::max(localMax_, v.position);
        }
    }
    shapeChanged();
}

void MeshCollider::setConvex(bool on) {
    convex_ = on;
    shapeChanged();
}

Bounds MeshCollider::bounds() const {
    return ColliderBounds::ofLocalBox(gameObject().transform(), (localMin_ + localMax_) * 0.5f,
                                      (localMax_ - localMin_) * 0.5f);
}

ColliderShape MeshCollider::shape() const {
    ColliderShape s;
    s.kind = ShapeKind::Mesh;
    // A plain pointer: mesh_ remains the owner, so the description must not outlive it.
    s.mesh = mesh_.get();
    s.convex = convex_;
    return s;
}

}
