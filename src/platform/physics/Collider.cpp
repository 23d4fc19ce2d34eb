/*
 * Stores the settings colliders share and reports changes to the PhysicsWorld joined in
 * onEnable(), but only while both world_ and entry_ are set; otherwise a change just stays in its
 * field.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace trelm {
Collider::~Collider() {
    // The entry points back at this collider, so it must not outlive it.
    if (world_ && entry_) world_->forget(*this);
}

void Collider::setIsTrigger(bool on) {
    if (on == isTrigger_) return;
    isTrigger_ = on;
    if (world_ && entry_) world_->retrigger(*this);
}

void Collider::setFriction(float f) {
    friction_ = glm::clamp(f, 0.0f, 1.0f);
    shapeChanged();
}

void Collider::setBounciness(float b) {
    bounciness_ = glm::clamp(b, 0.0f, 1.0f);
    shapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    if (world_ && entry_)
        if (Rigidbody* rb = world_->bodyOf(*this)) return rb;
    // Without an answer from the world, the nearest active and enabled Rigidbody counts, starting
    // at the collider's own object; a disabled one is passed over for a parent's.
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        for (Rigidbody* rb : o->getComponents<Rigidbody>())
            if (rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

void Collider::onEnable() {
    world_ = &engine().service<PhysicsWorld>();
    world_->attach(*this);
}

void Collider::onDisable() {
    if (world_ && entry_) world_->detach(*this);
}

void Collider::shapeChanged() {
    if (world_ && entry_) world_->reshape(*this);
}

}
