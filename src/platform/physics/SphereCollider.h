#pragma once
// A sphere collider of `radius` around `center`; a non-uniform scale uses its largest axis.
#include "platform/core/Script.h"
#include "platform/physics/Collider.h"

namespace trelm {

class SphereCollider : public ComponentType<SphereCollider, Collider> {
public:
    static constexpr const char* kTypeName = "SphereCollider";
    static void declare(Declare<SphereCollider>& d);

    // Centre in the object's local space.
    Vec3 center() const { return center_; }
    void setCenter(Vec3 c);
    // Radius in local units.
    float radius() const { return radius_; }
    void setRadius(float r);

    Bounds bounds() const override;
    ColliderShape shape() const override;

private:
    Vec3 center_{0.0f};
    float radius_ = 0.5f;
};

}
