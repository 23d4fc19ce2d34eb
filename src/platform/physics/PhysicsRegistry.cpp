#include "platform/physics/PhysicsRegistry.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace trelm {
namespace {

btTransform poseOf(const GameObject& o) {
    const Transform& t = o.transform();
    return toBt(t.position(), t.rotation());
}

bool isIdentity(const btTransform& t) {
    const btQuaternion q = t.getRotation();
    return t.getOrigin().length2() < 1e-12f && std::abs(std::abs(q.w()) - 1.0f) < 1e-7f;
}

// Bullet scales velocity by (1 - d)^dt each step; the game's drag divides it by (1 + dt * drag).
float dampingFor(float drag, float dt) {
    if (drag <= 0.0f || dt <= 0.0f) return 0.0f;
    return glm::clamp(1.0f - std::pow(1.0f / (1.0f + dt * drag), 1.0f / dt), 0.0f, 1.0f);
}

void insertBySequence(std::vector<ColliderEntry*>& list, ColliderEntry* e) {
    const auto at = std::upper_bound(list.begin(), list.end(), e, [](const ColliderEntry* a, const ColliderEntry* b) {
        return a->collider->sequence() < b->collider->sequence();
    });
    list.insert(at, e);
}

}

PhysicsRegistry::PhysicsRegistry(BulletSpace& space) : space_(space) {}

PhysicsRegistry::~PhysicsRegistry() {
    // Normally empty by now (components leave in onDisable); cut what is left loose.
    for (auto& e : colliders_) {
        if (!e) continue;
        if (e->object) space_.remove(*e->object);
        e->collider->entry_ = nullptr;
    }
    for (auto& b : bodies_) {
        if (b->inSpace) space_.remove(*b->body);
        b->rigidbody->entry_ = nullptr;
    }
}

std::size_t PhysicsRegistry::colliderCount() const {
    return static_cast<std::size_t>(std::count_if(colliders_.begin(), colliders_.end(), [](const auto& e) { return e != nullptr; }));
}

// ---------------------------------------------------------------- registration

void PhysicsRegistry::addCollider(Collider& c) {
    auto e = std::make_unique<ColliderEntry>();
    e->collider = &c;
    e->slot = colliders_.size();
    c.entry_ = e.get();
    colliders_.push_back(std::move(e));
    structureDirty_ = true;
}

void PhysicsRegistry::removeCollider(Collider& c) {
    ColliderEntry* e = c.entry_;
    if (!e) return;
    unplace(*e);
    c.entry_ = nullptr;
    colliders_[e->slot].reset();
    holes_ = true;
}

void PhysicsRegistry::reshape(Collider& c) {
    if (!c.entry_) return;
    c.entry_->shapeDirty = true;
    structureDirty_ = true;
}

void PhysicsRegistry::reassign(Collider& c) {
    if (!c.entry_) return;
    c.entry_->ownerDirty = true;
    structureDirty_ = true;
}

void PhysicsRegistry::addBody(Rigidbody& rb) {
    auto b = std::make_unique<BodyEntry>();
    b->rigidbody = &rb;
    b->id = nextBodyId_++;
    const float mass = glm::max(rb.mass_, 1e-7f);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &b->empty, btVector3(mass, mass, mass));
    b->body = std::make_unique<btRigidBody>(info);
    btRigidBody& body = *b->body;
    body.setUserPointer(b.get());
    body.setUserIndex(kOwnerBody);
    body.setUserIndex2(b->id);
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    const GameObject& obj = rb.gameObject();
    body.setCenterOfMassTransform(poseOf(obj));
    body.setLinearVelocity(toBt(rb.velocity_));
    body.setAngularVelocity(toBt(rb.angularVelocity_));
    b->scale = obj.transform().lossyScale();
    b->stamp = ChainStamp::of(obj);
    rb.entry_ = b.get();
    // Colliders below it may have belonged to a body further up, or been static.
    for (Collider* c : obj.getComponentsInChildren<Collider>(false))
        if (c->entry_) c->entry_->ownerDirty = true;
    applyMass(*b);
    configure(*b);
    bodies_.push_back(std::move(b));
    structureDirty_ = true;
}

void PhysicsRegistry::removeBody(Rigidbody& rb) {
    BodyEntry* b = rb.entry_;
    if (!b) return;
    rb.velocity_ = Vec3(0.0f);
    rb.angularVelocity_ = Vec3(0.0f);
    if (b->inSpace) {
        space_.wakeAround(*b->body);
        space_.remove(*b->body);
    }
    // Its colliders stay registered; the next sync places them again (static, or in a body above).
    for (ColliderEntry* e : b->triggers) {
        space_.remove(*e->object);
        e->object.reset();
    }
    b->body.reset();
    for (auto* list : {&b->solids, &b->triggers})
        for (ColliderEntry* e : *list) {
            e->shape = {};
            e->body = nullptr;
            e->placed = false;
            e->ownerDirty = e->shapeDirty = true;
        }
    rb.entry_ = nullptr;
    std::erase_if(bodies_, [&](const auto& p) { return p.get() == b; });
    structureDirty_ = true;
}

// ---------------------------------------------------------------- body settings

void PhysicsRegistry::configure(BodyEntry& b) {
    const Rigidbody& rb = *b.rigidbody;
    btRigidBody& body = *b.body;
    body.setGravity(rb.useGravity_ && !rb.isKinematic_ ? gravity_ : btVector3(0, 0, 0));
    body.setDamping(dampingFor(rb.drag_, dt_), dampingFor(rb.angularDrag_, dt_));
    const std::uint32_t c = rb.constraints_;
    const auto keep = [c](std::uint32_t flag) { return (c & flag) ? 0.0f : 1.0f; };
    body.setLinearFactor(btVector3(keep(kFreezePositionX), keep(kFreezePositionY), keep(kFreezePositionZ)));
    body.setAngularFactor(btVector3(keep(kFreezeRotationX), keep(kFreezeRotationY), keep(kFreezeRotationZ)));
    // The threshold is kinetic energy per kilogram; Bullet wants speeds.
    const float speed = std::sqrt(2.0f * glm::max(rb.sleepThreshold_, 0.0f));
    body.setSleepingThresholds(speed, speed);
    if (!b.solids.empty()) {
        const Collider& first = *b.solids.front()->collider;
        body.setFriction(std::sqrt(first.friction()));
        body.setRestitution(std::sqrt(first.bounciness()));
    }
}

void PhysicsRegistry::applyMass(BodyEntry& b) {
    const Rigidbody& rb = *b.rigidbody;
    btRigidBody& body = *b.body;
    if (rb.isKinematic_) {
        body.setMassProps(0.0f, btVector3(0, 0, 0));
        body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        const float mass = glm::max(rb.mass_, 1e-7f);
        body.setMassProps(mass, b.unitInertia * mass);
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
    }
    body.updateInertiaTensor();
}

void PhysicsRegistry::switchKinematic(BodyEntry& b) {
    b.body->setLinearVelocity(btVector3(0, 0, 0));
    b.body->setAngularVelocity(btVector3(0, 0, 0));
    b.body->clearForces();
    remass(b);
}

void PhysicsRegistry::remass(BodyEntry& b) {
    b.partsDirty = true;
    structureDirty_ = true;
}

void PhysicsRegistry::setGravity(Vec3 g) {
    gravity_ = toBt(g);
    for (auto& b : bodies_) {
        configure(*b);
        if (!b->rigidbody->isKinematic_) b->body->activate(true);
    }
}

// ---------------------------------------------------------------- placement

BodyEntry* PhysicsRegistry::findOwner(const Collider& c) const {
    for (const GameObject* o = &c.gameObject(); o; o = o->parent())
        for (const auto& comp : o->components())
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->entry_) return rb->entry_;
    return nullptr;
}

void PhysicsRegistry::makeObject(ColliderEntry& e, int flags, int group, int ownerId, const btTransform& pose) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(e.shape.shape.get());
    o->setCollisionFlags(flags);
    o->setWorldTransform(pose);
    o->setUserPointer(&e);
    o->setUserIndex(kOwnerCollider);
    o->setUserIndex2(ownerId);
    o->setFriction(std::sqrt(e.collider->friction()));
    o->setRestitution(std::sqrt(e.collider->bounciness()));
    space_.add(*o, group);
    e.object = std::move(o);
}

void PhysicsRegistry::place(ColliderEntry& e) {
    if (e.placed) unplace(e);
    const Collider& c = *e.collider;
    const GameObject& obj = c.gameObject();
    BodyEntry* owner = findOwner(c);
    e.body = owner;
    e.trigger = c.isTrigger();
    e.scale = obj.transform().lossyScale();
    e.shape = ShapeBuilder::build(c.shape(), e.scale, owner != nullptr);
    e.ownerDirty = e.shapeDirty = e.moved = false;
    e.placed = true;
    if (!owner) {
        e.stamp = ChainStamp::of(obj);
        if (!e.shape.shape) return;
        const int flags = btCollisionObject::CF_STATIC_OBJECT | (e.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0);
        makeObject(e, flags, e.trigger ? kGroupStaticTrigger : kGroupStatic, 0, poseOf(obj) * translation(e.shape.offset));
        // Asleep, a static object is only tested against moving ones and skipped by box refreshes.
        e.object->forceActivationState(ISLAND_SLEEPING);
        space_.wakeAround(*e.object);
        return;
    }
    const GameObject& bodyObj = owner->rigidbody->gameObject();
    e.stamp = ChainStamp::of(obj, &bodyObj);
    e.relative = &obj == &bodyObj ? btTransform::getIdentity() : poseOf(bodyObj).inverse() * poseOf(obj);
    if (!e.shape.shape) return;
    if (!e.trigger) {
        insertBySequence(owner->solids, &e);
        owner->partsDirty = true;
        return;
    }
    insertBySequence(owner->triggers, &e);
    makeObject(e, btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE,
               kGroupBodyTrigger, owner->id, triggerPose(e));
    e.object->forceActivationState(DISABLE_DEACTIVATION);
}

void PhysicsRegistry::unplace(ColliderEntry& e) {
    if (e.object) {
        space_.wakeAround(*e.object);
        space_.remove(*e.object);
        e.object.reset();
    }
    if (BodyEntry* b = e.body) {
        std::erase(b->triggers, &e);
        if (std::find(b->solids.begin(), b->solids.end(), &e) != b->solids.end()) {
            std::erase(b->solids, &e);
            // The body's shape still points at this one until it is rebuilt.
            b->retired.push_back(std::move(e.shape));
            b->partsDirty = true;
            if (b->inSpace) space_.wakeAround(*b->body);
            b->body->activate(true);
            structureDirty_ = true;
        }
        e.body = nullptr;
    }
    e.shape = {};
    e.placed = false;
    e.shapeDirty = true;
}

btTransform PhysicsRegistry::triggerPose(const ColliderEntry& e) const {
    const BodyEntry& b = *e.body;
    return b.body->getWorldTransform() * translation(-b.centerOfMass) * e.relative * translation(e.shape.offset);
}

// ---------------------------------------------------------------- bodies

btVector3 PhysicsRegistry::unitInertia(const BodyEntry& b, const btTransform& toCom) const {
    if (b.solids.empty()) return btVector3(1, 1, 1);
    float total = 0.0f;
    for (const ColliderEntry* s : b.solids) total += s->shape.volume;
    btMatrix3x3 tensor(0, 0, 0, 0, 0, 0, 0, 0, 0);
    for (const ColliderEntry* s : b.solids) {
        const float share = total > 0.0f ? s->shape.volume / total : 1.0f / static_cast<float>(b.solids.size());
        btVector3 local;
        s->shape.shape->calculateLocalInertia(share, local);
        const btTransform child = toCom * s->relative * translation(s->shape.offset);
        const btMatrix3x3& r = child.getBasis();
        const btMatrix3x3 diag(local.x(), 0, 0, 0, local.y(), 0, 0, 0, local.z());
        btMatrix3x3 part = r * diag * r.transpose();
        // Parallel axes: the part's mass away from the centre of mass.
        const btVector3 d = child.getOrigin();
        const float dd = d.dot(d);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) part[i][j] += share * ((i == j ? dd : 0.0f) - d[i] * d[j]);
        tensor = btMatrix3x3(tensor[0] + part[0], tensor[1] + part[1], tensor[2] + part[2]);
    }
    // Bullet takes principal moments only; the diagonal is close for the shapes games build.
    return btVector3(tensor[0][0], tensor[1][1], tensor[2][2]);
}

void PhysicsRegistry::rebuild(BodyEntry& b) {
    btRigidBody& body = *b.body;
    if (b.inSpace) {
        space_.remove(body);
        b.inSpace = false;
    }
    const Rigidbody& rb = *b.rigidbody;
    const GameObject& obj = rb.gameObject();
    b.scale = obj.transform().lossyScale();

    btVector3 com(0, 0, 0);
    if (rb.explicitCenter_) {
        com = toBt(rb.center_ * b.scale);
    } else if (!b.solids.empty()) {
        float total = 0.0f;
        btVector3 sum(0, 0, 0);
        for (const ColliderEntry* s : b.solids) {
            const btVector3 centre = s->relative * s->shape.offset;
            const float w = s->shape.volume > 0.0f ? s->shape.volume : 1e-6f;
            sum += centre * w;
            total += w;
        }
        com = sum / total;
    }
    b.centerOfMass = com;
    const btTransform toCom = translation(-com);

    std::unique_ptr<btCompoundShape> compound;
    btCollisionShape* shape = &b.empty;
    b.direct = false;
    if (b.solids.size() == 1 && isIdentity(toCom * b.solids[0]->relative * translation(b.solids[0]->shape.offset))) {
        // One centred collider: no compound, so the body costs what a plain Bullet body does.
        shape = b.solids[0]->shape.shape.get();
        b.direct = true;
    } else if (!b.solids.empty()) {
        compound = std::make_unique<btCompoundShape>(b.solids.size() > 4);
        for (const ColliderEntry* s : b.solids)
            compound->addChildShape(toCom * s->relative * translation(s->shape.offset), s->shape.shape.get());
        shape = compound.get();
    }
    body.setCollisionShape(shape);
    b.compound = std::move(compound);
    b.retired.clear();

    b.unitInertia = unitInertia(b, toCom);
    applyMass(b);
    configure(b);
    body.setCenterOfMassTransform(poseOf(obj) * translation(com));
    b.stamp = ChainStamp::of(obj);
    b.moved = false;
    space_.add(body, rb.isKinematic_ ? kGroupKinematic : kGroupDynamic, !b.solids.empty());
    b.inSpace = true;
    if (!rb.isKinematic_) body.activate(true);
    b.partsDirty = false;
}

// ---------------------------------------------------------------- sync

void PhysicsRegistry::compact() {
    if (!holes_) return;
    std::erase_if(colliders_, [](const auto& e) { return e == nullptr; });
    for (std::size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->slot = i;
    holes_ = false;
}

void PhysicsRegistry::detectMoves() {
    for (auto& bp : bodies_) {
        BodyEntry& b = *bp;
        const GameObject& obj = b.rigidbody->gameObject();
        const ChainStamp s = ChainStamp::of(obj);
        if (s == b.stamp) continue;
        b.stamp = s;
        b.moved = true;
        if (obj.transform().lossyScale() != b.scale) {
            // Every part's size and offset scale with the body's object.
            for (auto* list : {&b.solids, &b.triggers})
                for (ColliderEntry* e : *list) e->ownerDirty = true;
            b.partsDirty = true;
        }
    }
    for (auto& ep : colliders_) {
        if (!ep || !ep->placed) continue;
        ColliderEntry& e = *ep;
        const GameObject& obj = e.collider->gameObject();
        const GameObject* bodyObj = e.body ? &e.body->rigidbody->gameObject() : nullptr;
        if (bodyObj == &obj) continue;
        const ChainStamp s = ChainStamp::of(obj, bodyObj);
        if (s == e.stamp) continue;
        e.stamp = s;
        // The core does not announce reparenting; a changed chain is where it would show.
        if (findOwner(*e.collider) != e.body) {
            e.ownerDirty = true;
            continue;
        }
        if (obj.transform().lossyScale() != e.scale) {
            e.shapeDirty = true;
            continue;
        }
        if (!bodyObj) {
            e.moved = true;
            continue;
        }
        e.relative = poseOf(*bodyObj).inverse() * poseOf(obj);
        if (!e.trigger && e.shape.shape) e.body->partsDirty = true;
    }
}

void PhysicsRegistry::pushPoses() {
    for (auto& bp : bodies_) {
        BodyEntry& b = *bp;
        if (!b.moved) continue;
        b.moved = false;
        btRigidBody& body = *b.body;
        space_.wakeAround(body);
        // A teleport: the body keeps its velocity, and a kinematic one gains none from the jump.
        body.setCenterOfMassTransform(poseOf(b.rigidbody->gameObject()) * translation(b.centerOfMass));
        if (!b.rigidbody->isKinematic_) body.activate(true);
        space_.world().updateSingleAabb(&body);
        space_.wakeAround(body);
    }
    for (auto& ep : colliders_) {
        if (!ep || !ep->object) continue;
        ColliderEntry& e = *ep;
        if (e.body) {
            const btTransform pose = triggerPose(e);
            if (pose == e.object->getWorldTransform()) continue;
            e.object->setWorldTransform(pose);
            space_.world().updateSingleAabb(e.object.get());
        } else if (e.moved) {
            e.moved = false;
            space_.wakeAround(*e.object);
            e.object->setWorldTransform(poseOf(e.collider->gameObject()) * translation(e.shape.offset));
            space_.world().updateSingleAabb(e.object.get());
            space_.wakeAround(*e.object);
        }
    }
}

void PhysicsRegistry::sync(float dt) {
    if (dt > 0.0f && dt != dt_) {
        dt_ = dt;
        for (auto& b : bodies_) configure(*b);
    }
    compact();
    detectMoves();
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        ColliderEntry* e = colliders_[i].get();
        if (e && (!e->placed || e->ownerDirty || e->shapeDirty)) place(*e);
    }
    for (auto& b : bodies_)
        if (b->partsDirty) rebuild(*b);
    pushPoses();
    structureDirty_ = false;
}

void PhysicsRegistry::rememberVelocities() {
    for (auto& b : bodies_) b->velocityBefore = b->body->getLinearVelocity();
}

void PhysicsRegistry::writeBack() {
    for (auto& bp : bodies_) {
        BodyEntry& b = *bp;
        btRigidBody& body = *b.body;
        if (!b.inSpace || b.rigidbody->isKinematic_ || !body.isActive()) continue;
        const btTransform pose = body.getWorldTransform() * translation(-b.centerOfMass);
        Transform& t = b.rigidbody->gameObject().transform();
        t.setPosition(toVec3(pose.getOrigin()));
        t.setRotation(toQuat(pose.getRotation()));
        b.stamp = ChainStamp::of(b.rigidbody->gameObject());
    }
}

// ---------------------------------------------------------------- look-ups

btVector3 PhysicsRegistry::velocityBefore(const Collider& c) const {
    if (c.entry_ && c.entry_->body) return c.entry_->body->velocityBefore;
    return btVector3(0, 0, 0);
}

Rigidbody* PhysicsRegistry::bodyOf(const Collider& c) const {
    if (c.entry_ && c.entry_->body) return c.entry_->body->rigidbody;
    return nullptr;
}

}
