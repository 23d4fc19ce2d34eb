/*
 * Stores a body's settings and passes changes on to its Bullet body while it is registered. entry_
 * is the switch: when it is null, setters just store the value and motion calls do nothing more
 * than that. Settings reach Bullet through the registry, while forces and velocities go to the
 * Bullet body directly after live() has settled pending registry work. Calls that push or turn the
 * body leave a kinematic one alone and wake a sleeping one.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/Engine.h"
#include "platform/physics/BodyEntry.h"
#include "platform/physics/PhysicsRegistry.h"
#include "platform/physics/PhysicsWorld.h"

namespace trelm {
namespace {

// World inertia tensor: what turns an angular acceleration into a torque.
btMatrix3x3 worldInertia(const btRigidBody& body) {
    // Bullet keeps the inverse of the diagonal inertia, so it is inverted back: 0.5 becomes a
    // moment of 2. A stored 0 means the body cannot turn about that axis; it maps to 0, which
    // avoids the division and yields no torque there.
    const btVector3 inv = body.getInvInertiaDiagLocal();
    const auto moment = [](btScalar i) { return i > 0 ? 1 / i : btScalar(0); };
    const btMatrix3x3 local(moment(inv.x()), 0, 0, 0, moment(inv.y()), 0, 0, 0, moment(inv.z()));
    const btMatrix3x3& r = body.getWorldTransform().getBasis();
    // Rotates the body-space tensor into world axes, where the torque is applied.
    return r * local * r.transpose();
}

}

// A copy takes the settings, not the motion: it starts at rest, registered nowhere.
void Rigidbody::declare(Declare<Rigidbody>& d) {
    d.field("mass", &Rigidbody::mass_);
    d.field("drag", &Rigidbody::drag_);
    d.field("angularDrag", &Rigidbody::angularDrag_);
    d.field("useGravity", &Rigidbody::useGravity_);
    d.field("isKinematic", &Rigidbody::isKinematic_);
    d.field("constraints", &Rigidbody::constraints_);
    d.field("sleepThreshold", &Rigidbody::sleepThreshold_);
    d.field("hasCenterOfMass", &Rigidbody::explicitCenter_);
    d.field("centerOfMass", &Rigidbody::center_);
}

Rigidbody::~Rigidbody() {
    if (world_ && entry_) world_->forget(*this);
}

// Null tells the caller that the body is not simulated. A non-null entry_ implies that world_ is
// set, which is why world_ is not tested.
BodyEntry* Rigidbody::live() const {
    if (!entry_) return nullptr;
    world_->registry().settle();
    return entry_;
}

void Rigidbody::onEnable() {
    world_ = &engine().service<PhysicsWorld>();
    world_->attach(*this);
}

void Rigidbody::onDisable() {
    // world_ is not cleared here, so entry_ is what tells a registered body from one already out;
    // the destructor relies on the same test.
    if (world_ && entry_) world_->detach(*this);
}

// ---------------------------------------------------------------- settings

void Rigidbody::setMass(float kg) {
    // Bullet treats mass 0 as a static body, so setMass(0) stores 1e-7 and the body stays dynamic.
    mass_ = glm::max(kg, 1e-7f);
    if (!entry_) return;
    world_->registry().applyMass(*entry_);
    world_->registry().configure(*entry_);
}

void Rigidbody::setDrag(float d) {
    // Negative drag would add speed each step.
    drag_ = glm::max(d, 0.0f);
    if (entry_) world_->registry().configure(*entry_);
}

void Rigidbody::setAngularDrag(float d) {
    angularDrag_ = glm::max(d, 0.0f);
    if (entry_) world_->registry().configure(*entry_);
}

void Rigidbody::setUseGravity(bool on) {
    useGravity_ = on;
    if (!entry_) return;
    world_->registry().configure(*entry_);
    // A sleeping body is not simulated and would hang in place after gravity is switched on.
    entry_->body->activate();
}

void Rigidbody::setIsKinematic(bool on) {
    if (on == isKinematic_) return;
    isKinematic_ = on;
    if (entry_) world_->registry().switchKinematic(*entry_);
}

void Rigidbody::setConstraints(std::uint32_t flags) {
    // Drops bits that name no axis: 0xFF becomes 126, the six freeze bits.
    constraints_ = flags & kFreezeAll;
    if (!entry_) return;
    world_->registry().configure(*entry_);
    // Frozen axes stop at once rather than coasting.
    btRigidBody& body = *entry_->body;
    // Multiplying by the factors clears the frozen axes, so configure has to run first. With X
    // frozen, (3, 1, 2) becomes (0, 1, 2).
    body.setLinearVelocity(body.getLinearVelocity() * body.getLinearFactor());
    body.setAngularVelocity(body.getAngularVelocity() * body.getAngularFactor());
}

void Rigidbody::setFreezeRotation(bool on) {
    // Touches the three rotation bits and keeps position freezes: with kFreezePositionY (4) set,
    // on gives 116 and off gives 4 again.
    setConstraints(on ? constraints_ | kFreezeRotation : constraints_ & ~static_cast<std::uint32_t>(kFreezeRotation));
}

void Rigidbody::setSleepThreshold(float e) {
    sleepThreshold_ = glm::max(e, 0.0f);
    if (entry_) world_->registry().configure(*entry_);
}

// ---------------------------------------------------------------- motion

Vec3 Rigidbody::velocity() const { return entry_ ? toVec3(entry_->body->getLinearVelocity()) : velocity_; }

void Rigidbody::setVelocity(Vec3 v) {
    // Stored even without a live body, so velocity() can return it while there is no entry.
    velocity_ = v;
    BodyEntry* b = live();
    if (!b || isKinematic_) return;
    // setLinearVelocity does not apply the linear factor itself; without it a frozen axis would
    // start to move.
    b->body->setLinearVelocity(toBt(v) * b->body->getLinearFactor());
    b->body->activate();
}

Vec3 Rigidbody::angularVelocity() const { return entry_ ? toVec3(entry_->body->getAngularVelocity()) : angularVelocity_; }

void Rigidbody::setAngularVelocity(Vec3 w) {
    angularVelocity_ = w;
    BodyEntry* b = live();
    if (!b || isKinematic_) return;
    b->body->setAngularVelocity(toBt(w) * b->body->getAngularFactor());
    b->body->activate();
}

Vec3 Rigidbody::pointVelocity(Vec3 worldPoint) const {
    BodyEntry* b = live();
    if (!b) return Vec3(0.0f);
    // Adds spin times arm to the linear velocity; Bullet wants the arm from the centre of mass in
    // world axes. Spinning at (0, 2, 0), a point 3 m along +X moves at (0, 0, -6) on top of the
    // body's own velocity.
    return toVec3(b->body->getVelocityInLocalPoint(toBt(worldPoint) - b->body->getCenterOfMassPosition()));
}

void Rigidbody::addForce(Vec3 force, ForceMode mode) {
    BodyEntry* b = live();
    if (!b || isKinematic_) return;
    btRigidBody& body = *b->body;
    // Applying a force does not wake a Bullet body, so a sleeping one would ignore it.
    body.activate();
    const btVector3 f = toBt(force);
    switch (mode) {
        case ForceMode::Force: body.applyCentralForce(f); break;
        // Multiplying by the mass cancels Bullet's division: 3 m/s² on 4 kg is applied as 12 N.
        case ForceMode::Acceleration: body.applyCentralForce(f * mass_); break;
        case ForceMode::Impulse: body.applyCentralImpulse(f); break;
        case ForceMode::VelocityChange: body.setLinearVelocity(body.getLinearVelocity() + f * body.getLinearFactor()); break;
    }
}

void Rigidbody::addRelativeForce(Vec3 force, ForceMode mode) { addForce(rotation() * force, mode); }

void Rigidbody::addTorque(Vec3 torque, ForceMode mode) {
    BodyEntry* b = live();
    if (!b || isKinematic_) return;
    btRigidBody& body = *b->body;
    body.activate();
    const btVector3 t = toBt(torque);
    switch (mode) {
        case ForceMode::Force: body.applyTorque(t); break;
        // The rotational counterpart of force = mass * acceleration; inertia differs per axis, so
        // it takes a matrix instead of mass_.
        case ForceMode::Acceleration: body.applyTorque(worldInertia(body) * t); break;
        case ForceMode::Impulse: body.applyTorqueImpulse(t); break;
        case ForceMode::VelocityChange: body.setAngularVelocity(body.getAngularVelocity() + t * body.getAngularFactor()); break;
    }
}

void Rigidbody::addRelativeTorque(Vec3 torque, ForceMode mode) { addTorque(rotation() * torque, mode); }

void Rigidbody::addForceAtPosition(Vec3 force, Vec3 position, ForceMode mode) {
    BodyEntry* b = live();
    if (!b || isKinematic_) return;
    btRigidBody& body = *b->body;
    body.activate();
    const btVector3 f = toBt(force);
    // Offset from the centre of mass in world axes; its length and direction decide how much the
    // push also turns the body.
    const btVector3 arm = toBt(position) - body.getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force: body.applyForce(f, arm); break;
        case ForceMode::Acceleration: body.applyForce(f * mass_, arm); break;
        case ForceMode::Impulse: body.applyImpulse(f, arm); break;
        // Goes in as an impulse so that the spin follows from the arm: on 2 kg, a change of 3 m/s
        // becomes 6 newton-seconds.
        case ForceMode::VelocityChange: body.applyImpulse(f * mass_, arm); break;
    }
}

void Rigidbody::addExplosionForce(float force, Vec3 centre, float radius, float upwardsModifier, ForceMode mode) {
    // Checked here as well as in addForce, because worldCenterOfMass would otherwise fall back to
    // the transform.
    if (!live() || isKinematic_) return;
    const Vec3 com = worldCenterOfMass();
    const float distance = glm::length(com - centre);
    if (radius > 0.0f && distance >= radius) return;
    // Falls linearly from the true centre, not the lowered one: radius 10 and distance 4 leave
    // 0.6, so a force of 500 pushes with 300.
    const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    // Lowering the source makes the blast lift what it pushes.
    const Vec3 away = com - (centre - Vec3(0.0f, upwardsModifier, 0.0f));
    const float len = glm::length(away);
    // With the source on the centre of mass there is no direction to normalise, so the push goes
    // straight up.
    const Vec3 dir = len > 1e-6f ? away / len : Vec3(0.0f, 1.0f, 0.0f);
    addForce(dir * (force * falloff), mode);
}

// ---------------------------------------------------------------- mass

Vec3 Rigidbody::centerOfMass() const {
    if (explicitCenter_) return center_;
    BodyEntry* b = live();
    if (!b) return Vec3(0.0f);
    const Vec3 scale = gameObject().transform().lossyScale();
    const auto safe = [](float s) { return glm::abs(s) > 1e-6f ? s : 1.0f; };
    // The entry's centre already includes the object's scale, so it is divided out: 1.0 under a
    // scale of 2 is 0.5 locally. An axis scaled to almost nothing is divided by 1 instead.
    return toVec3(b->centerOfMass) / Vec3(safe(scale.x), safe(scale.y), safe(scale.z));
}

void Rigidbody::setCenterOfMass(Vec3 local) {
    explicitCenter_ = true;
    center_ = local;
    if (entry_) world_->registry().remass(*entry_);
}

void Rigidbody::resetCenterOfMass() {
    // center_ keeps its old value, which the getters here ignore while the flag is off.
    explicitCenter_ = false;
    if (entry_) world_->registry().remass(*entry_);
}

Vec3 Rigidbody::worldCenterOfMass() const {
    if (BodyEntry* b = live()) return toVec3(b->body->getCenterOfMassPosition());
    // The automatic centre comes from the registered body; without one the object's origin stands
    // in.
    return gameObject().transform().transformPoint(explicitCenter_ ? center_ : Vec3(0.0f));
}

// ---------------------------------------------------------------- sleep

bool Rigidbody::isSleeping() const { return entry_ && entry_->body->getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::sleep() {
    BodyEntry* b = live();
    if (!b || isKinematic_) return;
    // Cleared first, so the body does not resume its old motion when something wakes it.
    b->body->setLinearVelocity(btVector3(0, 0, 0));
    b->body->setAngularVelocity(btVector3(0, 0, 0));
    b->body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::wakeUp() {
    if (BodyEntry* b = live(); b && !isKinematic_) b->body->activate(true);
}

// Position and rotation come from the transform, not from the Bullet body.
Vec3 Rigidbody::position() const { return gameObject().transform().position(); }

Quat Rigidbody::rotation() const { return gameObject().transform().rotation(); }

}
