#pragma once
// A capsule collider: `height` end to end (caps included) along `direction`, `radius` around it.
#include "platform/core/Script.h"
#include "platform/physics/Collider.h"

namespace trelm {

class CapsuleCollider : public ComponentType<CapsuleCollider, Collider> {
public:
    static constexpr const char* kTypeName = "CapsuleCollider";
    static void declare(Declare<CapsuleCollider>& d);

    // Centre in the object's local space.
    Vec3 center() const { return center_; }
    void setCenter(Vec3 c);
    // Radius of the rounded ends.
    float radius() const { return radius_; }
    void setRadius(float r);
    // Length end to end, caps included.
    float height() const { return height_; }
    void setHeight(float h);
    // Axis of the capsule in local space: 0 = X, 1 = Y, 2 = Z.
    int direction() const { return direction_; }
    void setDirection(int axis);

    Bounds bounds() const override;
    ColliderShape shape() const override;

private:
    Vec3 center_{0.0f};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}
