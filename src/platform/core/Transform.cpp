/*
 * Keeps each pose relative to its parent and works out world values on demand by walking up the
 * parent chain; the world setters convert into parent space before storing. A change to a stored
 * value ends in touch(), which raises the version and, if watches_.below is not zero, sends
 * reportMoved() down the hierarchy. Because that count covers a transform and its descendants,
 * watch(), unwatch() and parentChanged() adjust it along the whole chain of ancestors.
 */
#include "platform/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"

namespace trelm {

Transform::~Transform() {
    // A watcher that outlives the object finds its watch already let go.
    for (TransformWatch* w = watches_.head; w; w = w->next_) w->transform_ = nullptr;
}

const Transform* Transform::parentTransform() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

Transform* Transform::parentTransform() {
    GameObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

void Transform::parentChanged(Transform* oldParent) {
    // A subtree holding 3 watches takes 3 off each old ancestor and adds 3 to each new one, so a
    // shared ancestor ends unchanged. The owner must already have its new parent, since the second
    // loop starts from parentTransform().
    if (const std::uint32_t n = watches_.below) {
        for (Transform* t = oldParent; t; t = t->parentTransform()) t->watches_.below -= n;
        for (Transform* t = parentTransform(); t; t = t->parentTransform()) t->watches_.below += n;
    }
    touch();
}

void Transform::reportMoved() {
    // A watch whose mark is still set is skipped, but the walk goes on to the children, whose
    // watches have marks of their own.
    for (TransformWatch* w = watches_.head; w; w = w->next_)
        if (!w->moved_) w->moved_ = w->watcher_->transformMoved(*w);
    for (GameObject* child : owner_->children())
        if (child->transform().watches_.below) child->transform().reportMoved();
}

void TransformWatch::watch(Transform& t, TransformWatcher& watcher) {
    unwatch();
    transform_ = &t;
    watcher_ = &watcher;
    moved_ = false;
    next_ = t.watches_.head;
    t.watches_.head = this;
    for (Transform* p = &t; p; p = p->parentTransform()) ++p->watches_.below;
}

void TransformWatch::unwatch() {
    if (!transform_) return;
    // `link` is the pointer that leads to this watch, so the head and a later entry unlink the
    // same way.
    TransformWatch** link = &transform_->watches_.head;
    while (*link != this) link = &(*link)->next_;
    *link = next_;
    for (Transform* p = transform_; p; p = p->parentTransform()) --p->watches_.below;
    transform_ = nullptr;
    next_ = nullptr;
    moved_ = false;
}

glm::mat4 Transform::localMatrix() const {
    // Built as translation * rotation * scale, so a point is scaled first, then turned, then
    // moved.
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
    // Only the parent's matrix is needed: a transform's own rotation and scale do not move its
    // origin.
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

void Transform::setPositionAndRotation(Vec3 world, Quat rotation) {
    const Transform* p = parentTransform();
    // Both values are stored before the single touch(), so no watcher is told of a half-changed
    // pose.
    localPosition_ = p ? Vec3(p->worldToLocal() * glm::vec4(world, 1)) : world;
    localRotation_ = glm::normalize(p ? glm::inverse(p->rotation()) * rotation : rotation);
    touch();
}

Vec3 Transform::lossyScale() const {
    const Transform* p = parentTransform();
    return p ? p->lossyScale() * localScale_ : localScale_;
}

void Transform::translate(Vec3 delta, Space space) {
    // The delta is turned but not scaled: (0, 0, 1) moves one world unit even on an object scaled
    // by 2.
    setPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::rotate(Vec3 degrees, Space space) {
    const Quat q = quatFromEuler(degrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self) setLocalRotation(localRotation_ * q);
    else setRotation(q * rotation());
}

void Transform::lookAt(Vec3 target, Vec3 worldUp) {
    const Vec3 dir = target - position();
    // A target at the object's own position gives no direction to normalize, so the rotation stays
    // as it was.
    if (glm::length(dir) < 1e-6f) return;
    // quatLookAtLH points +Z at the target, which is this engine's forward.
    setRotation(glm::quatLookAtLH(glm::normalize(dir), worldUp));
}

}
