#include "platform/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"

namespace trelm {

const Transform* Transform::parentTransform() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

glm::mat4 Transform::localMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
    m *= glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

glm::mat4 Transform::localToWorld() const {
    const Transform* p = parentTransform();
    return p ? p->localToWorld() * localMatrix() : localMatrix();
}

Vec3 Transform::position() const {
    const Transform* p = parentTransform();
    return p ? Vec3(p->localToWorld() * glm::vec4(localPosition_, 1)) : localPosition_;
}

void Transform::setPosition(Vec3 world) {
    const Transform* p = parentTransform();
    setLocalPosition(p ? Vec3(p->worldToLocal() * glm::vec4(world, 1)) : world);
}

Quat Transform::rotation() const {
    const Transform* p = parentTransform();
    return p ? glm::normalize(p->rotation() * localRotation_) : localRotation_;
}

void Transform::setRotation(Quat world) {
    const Transform* p = parentTransform();
    setLocalRotation(p ? glm::inverse(p->rotation()) * world : world);
}

Vec3 Transform::lossyScale() const {
    const Transform* p = parentTransform();
    return p ? p->lossyScale() * localScale_ : localScale_;
}

void Transform::translate(Vec3 delta, Space space) {
    setPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::rotate(Vec3 degrees, Space space) {
    const Quat q = quatFromEuler(degrees);
    if (space == Space::Self) setLocalRotation(localRotation_ * q);
    else setRotation(q * rotation());
}

void Transform::lookAt(Vec3 target, Vec3 worldUp) {
    const Vec3 dir = target - position();
    if (glm::length(dir) < 1e-6f) return;
    // quatLookAtLH points +Z at the target, which is this engine's forward.
    setRotation(glm::quatLookAtLH(glm::normalize(dir), worldUp));
}

}
