#pragma once
// A box collider: `size` on each axis around `center`, in the object's local space.
#include "platform/core/Script.h"
#include "platform/physics/Collider.h"

namespace trelm {

class BoxCollider : public ComponentType<BoxCollider, Collider> {
public:
    static constexpr const char* kTypeName = "BoxCollider";
    static void declare(Declare<BoxCollider>& d);

    // Centre in the object's local space.
    Vec3 center() const { return center_; }
    void setCenter(Vec3 c);
    // Full size on each local axis.
    Vec3 size() const { return size_; }
    void setSize(Vec3 s);

    Bounds bounds() const override;
    ColliderShape shape() const override;

private:
    Vec3 center_{0.0f};
    Vec3 size_{1.0f};
};

}
