/*
 * Describes a sphere to the physics code and reports its world bounds; both setters end in
 * shapeChanged().
 */
#include "platform/physics/SphereCollider.h"

#include "platform/physics/ColliderBounds.h"

namespace trelm {

void SphereCollider::declare(Declare<SphereCollider>& d) {
    d.field("center", &SphereCollider::center_);
    d.field("radius", &SphereCollider::radius_);
}

void SphereCollider::setCenter(Vec3 c) {
    center_ = c;
    shapeChanged();
}

void SphereCollider::setRadius(float r) {
    // The sign is dropped, so -2 is stored as 2.
    radius_ = glm::abs(r);
    shapeChanged();
}

Bounds SphereCollider::bounds() const {
    const Transform& t = gameObject().transform();
    // The largest axis counts: scale (1, 3, 2) turns radius 0.5 into 1.5.
    const float r = radius_ * ColliderBounds::maxAbs(t.lossyScale());
    return {t.transformPoint(center_), Vec3(r)};
}

ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.kind = ShapeKind::Sphere;
    s.center = center_;
    s.radius = radius_;
    return s;
}

}
