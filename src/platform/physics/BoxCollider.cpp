/*
 * Holds a box's centre and size, reports each change made through its setters with shapeChanged(),
 * and describes the box as world bounds or as a collider shape.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/physics/ColliderBounds.h"

namespace trelm {

void BoxCollider::declare(Declare<BoxCollider>& d) {
    d.field("center", &BoxCollider::center_);
    d.field("size", &BoxCollider::size_);
}

void BoxCollider::setCenter(Vec3 c) {
    center_ = c;
    shapeChanged();
}

void BoxCollider::setSize(Vec3 s) {
    // A negative size counts by its magnitude: -2 becomes 2.
    size_ = glm::abs(s);
    shapeChanged();
}

Bounds BoxCollider::bounds() const { return ColliderBounds::ofLocalBox(gameObject().transform(), center_, size_ * 0.5f); }

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ShapeKind::Box;
    s.center = center_;
    s.size = size_;
    return s;
}

}
