#pragma once
// A triangle-mesh collider for ground and buildings. Static ones collide with the triangles
// themselves; one under a Rigidbody (or marked convex) uses the mesh's convex hull, since moving
// bodies need a solid.
#include <memory>

#include "platform/core/Script.h"
#include "platform/physics/Collider.h"
#include "platform/geometry/MeshData.h"

namespace trelm {

class MeshCollider : public ComponentType<MeshCollider, Collider> {
public:
    static constexpr const char* kTypeName = "MeshCollider";
    static void declare(Declare<MeshCollider>& d);

    // The mesh collided with (shared with whoever else draws or collides with it).
    const std::shared_ptr<const MeshData>& mesh() const { return mesh_; }
    void setMesh(std::shared_ptr<const MeshData> mesh);
    void setMesh(MeshData mesh) { setMesh(std::make_shared<const MeshData>(std::move(mesh))); }
    // Whether even a static one collides as its hull.
    bool convex() const { return convex_; }
    void setConvex(bool on);

    Bounds bounds() const override;
    ColliderShape shape() const override;

private:
    std::shared_ptr<const MeshData> mesh_;
    Vec3 localMin_{0.0f};
    Vec3 localMax_{0.0f};
    bool convex_ = false;
};

}
