/*
 * Keeps a capsule's dimensions in local space and hands them out two ways: bounds() works out a
 * world box from the current transform, while shape() passes them on unscaled. Setters store the
 * value before calling shapeChanged(), so a reshape can read the new one.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/physics/ColliderBounds.h"

namespace trelm {

void CapsuleCollider::declare(Declare<CapsuleCollider>& d) {
    d.field("center", &CapsuleCollider::center_);
    d.field("radius", &CapsuleCollider::radius_);
    d.field("height", &CapsuleCollider::height_);
    d.field("direction", &CapsuleCollider::direction_);
}

void CapsuleCollider::setCenter(Vec3 c) {
    center_ = c;
    shapeChanged();
}

void CapsuleCollider::setRadius(float r) {
    radius_ = glm::abs(r);
    shapeChanged();
}

void CapsuleCollider::setHeight(float h) {
    height_ = glm::abs(h);
    shapeChanged();
}

void CapsuleCollider::setDirection(int axis) {
    direction_ = glm::clamp(axis, 0, 2);
    shapeChanged();
}

Bounds CapsuleCollider::bounds() const {
    const Transform& t = gameObject().transform();
    const Vec3 scale = glm::abs(t.lossyScale());
    const int a = direction_;
    // The larger scale across the axis wins: radius 0.5 along Y at scale (2, 1, 3) gives 1.5.
    const float r = radius_ * glm::max(scale[(a + 1) % 3], scale[(a + 2) % 3]);
    // Distance from the centre to each cap's centre. Height 2 in that example gives 1 - 1.5,
    // clamped to 0, which leaves a sphere.
    const float half = glm::max(height_ * scale[a] * 0.5f - r, 0.0f);
    Vec3 axis(0.0f);
    axis[a] = 1.0f;
    const Vec3 c = t.transformPoint(center_);
    const Vec3 d = t.rotation() * axis * half;
    Bounds b = Bounds::fromMinMax(glm::min(c - d, c + d), glm::max(c - d, c + d));
    b.extents += Vec3(r);
    return b;
}

ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ShapeKind::Capsule;
    s.center = center_;
    s.radius = radius_;
    s.height = height_;
    s.axis = direction_;
    return s;
}

}
