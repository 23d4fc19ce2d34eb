/*
 * Keeps Bullet's collision objects in line with the game's Collider and Rigidbody components.
 * Components reach their entry here through a raw `entry_` pointer, and most changes just set
 * dirty flags and put the entry in a queue. `sync` then drains the queues in a fixed order (moves,
 * placements, rebuilds, poses), since an earlier stage may add work for a later one. Around a
 * step, `rememberVelocities` saves the speeds that contact events report, and `writeBack` copies
 * simulated poses to the transforms. While it does so, `writingBack_` stops those writes from
 * returning as moves. Queues are sorted by slot or id before use, so results don't depend on the
 * order in which changes arrived.
 */
#include "platform/physics/PhysicsRegistry.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Prefetch.h"
#include "platform/physics/Rigidbody.h"

namespace trelm {
namespace {

// Scale is left out because a Bullet transform is rigid; it goes into the shape instead, in
// `place`.
btTransform poseOf(const GameObject& o) {
    const Transform& t = o.transform();
    return toBt(t.position(), t.rotation());
}

// A quaternion and its negative are the same rotation, hence the absolute value of w. The origin
// limit is on the squared length, so it allows an offset just under 1e-6.
bool isIdentity(const btTransform& t) {
    const btQuaternion q = t.getRotation();
    return t.getOrigin().length2() < 1e-12f && std::abs(std::abs(q.w()) - 1.0f) < 1e-7f;
}

// Bullet scales velocity by (1 - d)^dt each step; the game's drag divides it by (1 + dt * drag).
float dampingFor(float drag, float dt) {
    // Solves (1 - d)^dt = 1 / (1 + dt * drag) for d. With drag 1 and dt 0.02 a step should keep 1
    // / 1.02 = 0.980 of the speed, so d = 1 - 0.980^50, about 0.63. The early return also keeps a
    // zero dt out of the division.
    if (drag <= 0.0f || dt <= 0.0f) return 0.0f;
    return glm::clamp(1.0f - std::pow(1.0f / (1.0f + dt * drag), 1.0f / dt), 0.0f, 1.0f);
}

// Ordering by creation sequence keeps the first solid, whose surface `configure` uses, and the
// order of compound children independent of when the parts were placed.
void insertBySequence(std::vector<ColliderEntry*>& list, ColliderEntry* e) {
    const auto at = std::upper_bound(list.begin(), list.end(), e, [](const ColliderEntry* a, const ColliderEntry* b) {
        return a->collider->sequence() < b->collider->sequence();
    });
    list.insert(at, e);
}

// Slots follow registration order, and `compact` renumbers them without reordering, so this
// comparison holds across compactions.
bool bySlot(const ColliderEntry* a, const ColliderEntry* b) { return a->slot < b->slot; }
bool byId(const BodyEntry* a, const BodyEntry* b) { return a->id < b->id; }

template <class T>
void eraseOne(std::vector<T*>& list, const T* item) {
    // Removes the first match and keeps the order of the rest; an item that is not in the list is
    // ignored, which `forgetQueued` needs for `triggerBodies_`.
    const auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

}

PhysicsRegistry::PhysicsRegistry(BulletSpace& space) : space_(space) {}

PhysicsRegistry::~PhysicsRegistry() {
    // Normally empty by now (components leave in onDisable); cut what is left loose.
    for (auto& e : colliders_) {
        // Removed colliders leave a null slot behind until `compact` runs.
        if (!e) continue;
        if (e->object) space_.remove(*e->object);
        // A component that outlives the registry must not keep a pointer to a freed entry; with
        // null, the look-ups and `removeCollider` do nothing for it.
        e->collider->entry_ = nullptr;
        e->unwatch();
    }
    for (auto& b : bodies_) {
        if (b->inSpace) space_.remove(*b->body);
        b->rigidbody->entry_ = nullptr;
        b->unwatch();
    }
}

// ---------------------------------------------------------------- queues

bool PhysicsRegistry::ColliderMoves::transformMoved(TransformWatch& w) {
    // Moving a body's transform also moves the colliders below it, so those are ignored while that
    // body is written back. The test for a non-null body matters: outside `writeBack`
    // `writingBack_` is null, as is a static collider's body, and comparing the two alone would
    // drop every move of a static.
    auto& e = static_cast<ColliderEntry&>(w);
    // Not placed yet: placing reads the pose anyway.
    if (!e.placed || (e.body && e.body == registry.writingBack_)) return false;
    registry.movedColliders_.push_back(&e);
    return true;
}

bool PhysicsRegistry::BodyMoves::transformMoved(TransformWatch& w) {
    auto& b = static_cast<BodyEntry&>(w);
    // Without this test each simulated body would be teleported to its own pose at the next sync.
    if (&b == registry.writingBack_) return false;
    registry.movedBodies_.push_back(&b);
    return true;
}

// The caller sets the dirty flag that says why; the work waits for `placeQueued`. The `queued`
// flag keeps an entry in the list at most once, however many changes come before a sync.
void PhysicsRegistry::queuePlace(ColliderEntry& e) {
    structureDirty_ = true;
    if (e.queued) return;
    e.queued = true;
    placeQueue_.push_back(&e);
}

// `partsDirty` is what makes `rebuildQueued` act, so it is set even when the body is already
// waiting.
void PhysicsRegistry::queueRebuild(BodyEntry& b) {
    b.partsDirty = true;
    structureDirty_ = true;
    if (b.queued) return;
    b.queued = true;
    rebuildQueue_.push_back(&b);
}

// The queues hold raw pointers, so an entry has to leave them before it is freed. The flags tell
// which lists contain it and spare a search through the others.
void PhysicsRegistry::forgetQueued(ColliderEntry& e) {
    if (e.queued) eraseOne(placeQueue_, &e);
    if (e.moved()) eraseOne(movedColliders_, &e);
    if (e.posePending) eraseOne(movedStatics_, &e);
    e.queued = e.posePending = false;
    e.unwatch();
}

// `triggerBodies_` has no flag on the entry, so it is searched each time.
void PhysicsRegistry::forgetQueued(BodyEntry& b) {
    if (b.queued) eraseOne(rebuildQueue_, &b);
    if (b.moved()) eraseOne(movedBodies_, &b);
    if (b.posePending) eraseOne(teleports_, &b);
    eraseOne(triggerBodies_, &b);
    b.queued = b.posePending = false;
    b.unwatch();
}

// ---------------------------------------------------------------- registration

void PhysicsRegistry::addCollider(Collider& c) {
    // The entry starts unplaced: nothing enters Bullet until the next sync, when the owner and
    // shape are resolved together.
    auto e = colliderPool_.makeUnique();
    e->collider = &c;
    e->slot = colliders_.size();
    // Rows of removed colliders are used again, so the table stays as small as the largest number
    // of colliders registered at once.
    if (freeRefs_.empty()) {
        e->ref = static_cast<int>(refs_.size());
        refs_.emplace_back();
    } else {
        e->ref = freeRefs_.back();
        freeRefs_.pop_back();
    }
    // The sequence is copied here so contact collection can order pairs without touching the
    // collider.
    refs_[static_cast<std::size_t>(e->ref)] = {&c, c.sequence(), c.isTrigger()};
    c.entry_ = e.get();
    queuePlace(*e);
    colliders_.push_back(std::move(e));
}

// `unplace` comes first because it needs the entry's body links, and the queues are cleared before
// the entry is freed. Its slot becomes a hole, so the slots of the other entries stay valid.
void PhysicsRegistry::removeCollider(Collider& c) {
    ColliderEntry* e = c.entry_;
    if (!e) return;
    unplace(*e);
    forgetQueued(*e);
    refs_[static_cast<std::size_t>(e->ref)] = {};
    freeRefs_.push_back(e->ref);
    c.entry_ = nullptr;
    colliders_[e->slot].reset();
    ++holes_;
}

// Does nothing for an unregistered collider. `place` resolves owner and shape together, so this
// flag and the one in `reassign` lead to the same work.
void PhysicsRegistry::reshape(Collider& c) {
    if (!c.entry_) return;
    c.entry_->shapeDirty = true;
    queuePlace(*c.entry_);
}

void PhysicsRegistry::reassign(Collider& c) {
    if (!c.entry_) return;
    c.entry_->ownerDirty = true;
    queuePlace(*c.entry_);
}

// Creates the Bullet body at once, with an empty shape, so velocities and settings have somewhere
// to live. It enters the space in the `rebuild` queued below.
void PhysicsRegistry::addBody(Rigidbody& rb) {
    auto b = bodyEntryPool_.makeUnique();
    b->rigidbody = &rb;
    b->id = nextBodyId_++;
    // Bullet treats zero mass as static, so a dynamic body needs a small positive one.
    const float mass = glm::max(rb.mass_, 1e-7f);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &b->empty, btVector3(mass, mass, mass));
    b->body = bodyPool_.makeUnique(info);
    btRigidBody& body = *b->body;
    body.setUserPointer(b.get());
    body.setUserIndex(kOwnerBody);
    // The triggers of this body carry the same id in their second index, set through `makeObject`.
    body.setUserIndex2(b->id);
    // -1 means no single collider stands for the whole body; `rebuild` sets a row when one does.
    body.setUserIndex3(-1);
    // Otherwise Bullet would overwrite the body's own gravity with the world's when it is added,
    // undoing what `configure` sets for `useGravity_`.
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    const GameObject& obj = rb.gameObject();
    body.setCenterOfMassTransform(poseOf(obj));
    body.setLinearVelocity(toBt(rb.velocity_));
    body.setAngularVelocity(toBt(rb.angularVelocity_));
    b->scale = obj.transform().lossyScale();
    b->watch(rb.gameObject().transform(), bodyMoves_);
    rb.entry_ = b.get();
    // Colliders below it may have belonged to a body further up, or been static.
    for (Collider* c : obj.getComponentsInChildren<Collider>(false))
        if (c->entry_) {
            c->entry_->ownerDirty = true;
            queuePlace(*c->entry_);
        }
    applyMass(*b);
    configure(*b);
    queueRebuild(*b);
    // A flat list of raw pointers for `writeBack` to walk; `removeBody` has to erase the row along
    // with the body.
    poses_.push_back({b->body.get(), b->transform(), b.get()});
    bodies_.push_back(std::move(b));
}

void PhysicsRegistry::removeBody(Rigidbody& rb) {
    BodyEntry* b = rb.entry_;
    if (!b) return;
    // `addBody` starts from these values, so a component that is registered again begins at rest.
    rb.velocity_ = Vec3(0.0f);
    rb.angularVelocity_ = Vec3(0.0f);
    if (b->inSpace) {
        // Done while the body is still in the space, so its neighbours can be found.
        space_.wakeAround(*b->body);
        space_.remove(*b->body);
    }
    // Its colliders stay registered; the next sync places them again (static, or in a body above).
    for (ColliderEntry* e : b->triggers) {
        space_.remove(*e->object);
        e->object.reset();
    }
    // The Bullet body goes before its parts' shapes are released below, since its collision shape
    // may point at them.
    b->body.reset();
    forgetQueued(*b);
    for (auto* list : {&b->solids, &b->triggers})
        for (ColliderEntry* e : *list) {
            e->shape = {};
            // Cleared so that a later `unplace` does not reach into the freed body entry.
            e->body = nullptr;
            e->bodyObject = nullptr;
            e->placed = false;
            e->ownerDirty = e->shapeDirty = true;
            queuePlace(*e);
        }
    // `findOwner` skips a Rigidbody without an entry, so the next sync hands the colliders to a
    // body further up or makes them static.
    rb.entry_ = nullptr;
    std::erase_if(poses_, [&](const PoseLink& p) { return p.entry == b; });
    std::erase_if(bodies_, [&](const auto& p) { return p.get() == b; });
    structureDirty_ = true;
}

// ---------------------------------------------------------------- body settings

void PhysicsRegistry::configure(BodyEntry& b) {
    // Applies the settings that need no new shape. Damping depends on the step length, so `sync`
    // runs this for all bodies when dt changes.
    const Rigidbody& rb = *b.rigidbody;
    btRigidBody& body = *b.body;
    body.setGravity(rb.useGravity_ && !rb.isKinematic_ ? gravity_ : btVector3(0, 0, 0));
    body.setDamping(dampingFor(rb.drag_, dt_), dampingFor(rb.angularDrag_, dt_));
    const std::uint32_t c = rb.constraints_;
    // A factor of 0 cancels motion along or around that axis; 1 leaves it free.
    const auto keep = [c](std::uint32_t flag) { return (c & flag) ? 0.0f : 1.0f; };
    body.setLinearFactor(btVector3(keep(kFreezePositionX), keep(kFreezePositionY), keep(kFreezePositionZ)));
    body.setAngularFactor(btVector3(keep(kFreezeRotationX), keep(kFreezeRotationY), keep(kFreezeRotationZ)));
    // The threshold is kinetic energy per kilogram; Bullet wants speeds.
    const float speed = std::sqrt(2.0f * glm::max(rb.sleepThreshold_, 0.0f));
    // From E = v² / 2 per kilogram: a threshold of 0.005 gives a speed of 0.1, used for both
    // linear and angular motion.
    body.setSleepingThresholds(speed, speed);
    // A Bullet body has one surface for all its parts, so the earliest created solid decides it.
    if (!b.solids.empty()) {
        const Collider& first = *b.solids.front()->collider;
        // Bullet multiplies the two frictions by default, so storing square roots yields the
        // geometric mean: 0.9 against 0.4 gives sqrt(0.36) = 0.6. Bounciness works the same way.
        body.setFriction(std::sqrt(first.friction()));
        body.setRestitution(std::sqrt(first.bounciness()));
    }
}

void PhysicsRegistry::applyMass(BodyEntry& b) {
    const Rigidbody& rb = *b.rigidbody;
    btRigidBody& body = *b.body;
    if (rb.isKinematic_) {
        // Zero mass stops forces and contacts from moving a kinematic body; its transform drives
        // it.
        body.setMassProps(0.0f, btVector3(0, 0, 0));
        body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        const float mass = glm::max(rb.mass_, 1e-7f);
        // `unitInertia` is for one kilogram, so a mass change just scales it.
        body.setMassProps(mass, b.unitInertia * mass);
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        // An ordinary state change does not get a body out of DISABLE_DEACTIVATION, so leaving
        // kinematic mode has to force it, or the body could never sleep again.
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

// A full rebuild rather than `applyMass` alone, because the collision group, kinematic or dynamic,
// is chosen when the body is added to the space.
void PhysicsRegistry::remass(BodyEntry& b) { queueRebuild(b); }

void PhysicsRegistry::setGravity(Vec3 g) {
    gravity_ = toBt(g);
    for (auto& b : bodies_) {
        configure(*b);
        // A sleeping body would otherwise hang where it is and ignore the new gravity.
        if (!b->rigidbody->isKinematic_) b->body->activate(true);
    }
}

// ---------------------------------------------------------------- placement

BodyEntry* PhysicsRegistry::findOwner(const Collider& c) const {
    // The nearest registered Rigidbody wins, starting at the collider's own object and going up to
    // the root.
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
    // The user pointer is a ColliderEntry here but a BodyEntry on bodies; the first user index
    // tells which, so the two must be set together.
    o->setUserPointer(&e);
    o->setUserIndex(kOwnerCollider);
    o->setUserIndex2(ownerId);
    o->setUserIndex3(e.ref);
    o->setFriction(std::sqrt(e.collider->friction()));
    o->setRestitution(std::sqrt(e.collider->bounciness()));
    space_.add(*o, group);
    e.object = std::move(o);
}

// Resolves owner, trigger flag, scale and shape afresh, then takes one of three ways: a static
// gets its own object, a solid part joins the body's shape, and a body's trigger gets an object
// that follows the body.
void PhysicsRegistry::place(ColliderEntry& e) {
    if (e.placed) unplace(e);
    const Collider& c = *e.collider;
    const GameObject& obj = c.gameObject();
    BodyEntry* owner = findOwner(c);
    e.body = owner;
    e.trigger = c.isTrigger();
    refs_[static_cast<std::size_t>(e.ref)].trigger = e.trigger;
    e.scale = obj.transform().lossyScale();
    e.shape = ShapeBuilder::build(c.shape(), e.scale, owner != nullptr);
    // The pose is read further down, so a pending pose push is dropped too; `pushPoses` skips
    // entries whose flag is clear.
    e.ownerDirty = e.shapeDirty = e.posePending = false;
    // Set even when no shape results, so the collider still has an owner, has its moves tracked
    // and is not placed again without cause.
    e.placed = true;
    GameObject* bodyObj = owner ? &owner->rigidbody->gameObject() : nullptr;
    e.bodyObject = bodyObj == &obj ? nullptr : bodyObj;
    // The body watches this transform itself, so a second watch would report the same move twice.
    if (bodyObj == &obj) {
        if (e.moved()) eraseOne(movedColliders_, &e);
        e.unwatch();
    } else if (!e.transform()) {
        e.watch(c.gameObject().transform(), colliderMoves_);
    }
    if (!owner) {
        if (!e.shape.shape) return;
        const int flags = btCollisionObject::CF_STATIC_OBJECT | (e.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0);
        makeObject(e, flags, e.trigger ? kGroupStaticTrigger : kGroupStatic, 0, poseOf(obj) * translation(e.shape.offset));
        // Asleep, a static object is only tested against moving ones and skipped by box refreshes.
        e.object->forceActivationState(ISLAND_SLEEPING);
        space_.wakeAround(*e.object);
        return;
    }
    e.stamp = ChainStamp::of(obj, bodyObj);
    // The collider's pose in the body's frame: with no rotation, a body at x = 5 and a collider at
    // x = 7 give +2.
    e.relative = &obj == bodyObj ? btTransform::getIdentity() : poseOf(*bodyObj).inverse() * poseOf(obj);
    if (!e.shape.shape) return;
    if (!e.trigger) {
        // A solid part gets no object of its own; it takes effect when the queued rebuild puts it
        // into the body's shape.
        insertBySequence(owner->solids, &e);
        queueRebuild(*owner);
        return;
    }
    // Tested before the insertion, so a body enters `triggerBodies_` once, with its first trigger.
    if (owner->triggers.empty()) triggerBodies_.push_back(owner);
    insertBySequence(owner->triggers, &e);
    makeObject(e, btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE,
               kGroupBodyTrigger, owner->id, triggerPose(e));
    // Bullet skips a pair when neither side is active, so the trigger stays awake to be tested
    // against sleeping bodies too.
    e.object->forceActivationState(DISABLE_DEACTIVATION);
}

// Undoes `place` but leaves the entry registered and its watch in place. The object is destroyed
// before the shape it points at.
void PhysicsRegistry::unplace(ColliderEntry& e) {
    if (e.object) {
        space_.wakeAround(*e.object);
        space_.remove(*e.object);
        e.object.reset();
    }
    if (BodyEntry* b = e.body) {
        // `std::erase` returns how many it removed, so the body leaves `triggerBodies_` just when
        // its last trigger goes.
        if (std::erase(b->triggers, &e) && b->triggers.empty()) eraseOne(triggerBodies_, b);
        if (std::find(b->solids.begin(), b->solids.end(), &e) != b->solids.end()) {
            std::erase(b->solids, &e);
            // The body's shape still points at this one until it is rebuilt; contacts on it
            // resolve through the entries meanwhile.
            b->retired.push_back(std::move(e.shape));
            // The row may soon belong to another collider, so the body must stop naming it before
            // the rebuild.
            b->body->setUserIndex3(-1);
            queueRebuild(*b);
            if (b->inSpace) space_.wakeAround(*b->body);
            b->body->activate(true);
        }
        e.body = nullptr;
    }
    e.bodyObject = nullptr;
    e.shape = {};
    e.placed = false;
    e.shapeDirty = true;
}

btTransform PhysicsRegistry::triggerPose(const ColliderEntry& e) const {
    const BodyEntry& b = *e.body;
    // Read from left to right: Bullet's body frame sits at the centre of mass, so step back to the
    // object's origin, then to the collider's frame, then to the shape's centre. With the object
    // at the origin and its centre of mass at y = 1, the body frame is at y = 1 and the second
    // factor brings it back to 0.
    return b.body->getWorldTransform() * translation(-b.centerOfMass) * e.relative * translation(e.shape.offset);
}

// ---------------------------------------------------------------- bodies

btVector3 PhysicsRegistry::unitInertia(const BodyEntry& b, const btTransform& toCom) const {
    // Inertia of the solids about the centre of mass, for a total mass of one kilogram; an empty
    // body gets a plain non-zero value.
    if (b.solids.empty()) return btVector3(1, 1, 1);
    float total = 0.0f;
    for (const ColliderEntry* s : b.solids) total += s->shape.volume;
    btMatrix3x3 tensor(0, 0, 0, 0, 0, 0, 0, 0, 0);
    for (const ColliderEntry* s : b.solids) {
        // Mass is split by volume: parts of 3 and 1 get 0.75 and 0.25. If no part has volume they
        // share equally.
        const float share = total > 0.0f ? s->shape.volume / total : 1.0f / static_cast<float>(b.solids.size());
        btVector3 local;
        s->shape.shape->calculateLocalInertia(share, local);
        const btTransform child = toCom * s->relative * translation(s->shape.offset);
        const btMatrix3x3& r = child.getBasis();
        const btMatrix3x3 diag(local.x(), 0, 0, 0, local.y(), 0, 0, 0, local.z());
        // Turns the part's own principal moments into the body's axes.
        btMatrix3x3 part = r * diag * r.transpose();
        // Parallel axes: the part's mass away from the centre of mass.
        const btVector3 d = child.getOrigin();
        const float dd = d.dot(d);
        // A share of 0.25 at (2, 0, 0) adds 0.25 * (4 - 4) = 0 about x and 0.25 * 4 = 1 about y
        // and z.
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) part[i][j] += share * ((i == j ? dd : 0.0f) - d[i] * d[j]);
        tensor = btMatrix3x3(tensor[0] + part[0], tensor[1] + part[1], tensor[2] + part[2]);
    }
    // Bullet takes principal moments only; the diagonal is close for the shapes games build.
    return btVector3(tensor[0][0], tensor[1][1], tensor[2][2]);
}

void PhysicsRegistry::rebuild(BodyEntry& b) {
    btRigidBody& body = *b.body;
    // The body is out of the space while its shape, mass and group change, and is added again
    // below with the new ones.
    if (b.inSpace) {
        space_.remove(body);
        b.inSpace = false;
    }
    const Rigidbody& rb = *b.rigidbody;
    const GameObject& obj = rb.gameObject();
    b.scale = obj.transform().lossyScale();

    btVector3 com(0, 0, 0);
    // An explicit centre is given in the object's local units, so it is scaled like the shapes.
    if (rb.explicitCenter_) {
        com = toBt(rb.center_ * b.scale);
    } else if (!b.solids.empty()) {
        float total = 0.0f;
        btVector3 sum(0, 0, 0);
        for (const ColliderEntry* s : b.solids) {
            const btVector3 centre = s->relative * s->shape.offset;
            // The tiny weight keeps the total above zero when parts have no volume. Volumes 3 at x
            // = 0 and 1 at x = 4 put the centre at x = 1.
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
    // Without an explicit centre, the centre of mass of a lone solid is its own centre, so the
    // offset cancels and just a rotation relative to the body can call for a compound.
    if (b.solids.size() == 1 && isIdentity(toCom * b.solids[0]->relative * translation(b.solids[0]->shape.offset))) {
        // One centred collider: no compound, so the body costs what a plain Bullet body does.
        shape = b.solids[0]->shape.shape.get();
        b.direct = true;
    } else if (!b.solids.empty()) {
        // Always with its tree of children: two compounds without one meet through Bullet's plain
        // compound path, whose manifolds its compound-compound algorithm never lists, so the
        // contact was resolved but never reported (a car ramming a bus went unheard).
        compound = std::make_unique<btCompoundShape>(true);
        // Children are added in the order of `solids`, so a child's index is also its index there.
        for (const ColliderEntry* s : b.solids)
            compound->addChildShape(toCom * s->relative * translation(s->shape.offset), s->shape.shape.get());
        shape = compound.get();
    }
    // The body has to point at the new shape before the old compound is replaced and the retired
    // part shapes are freed.
    body.setCollisionShape(shape);
    body.setUserIndex3(b.direct ? b.solids[0]->ref : -1);
    b.compound = std::move(compound);
    b.retired.clear();

    // `applyMass` multiplies this value, so it is computed first.
    b.unitInertia = unitInertia(b, toCom);
    applyMass(b);
    configure(b);
    // Bullet places a body by its centre of mass, so the object's pose is shifted by it. This also
    // covers any waiting teleport, hence the cleared flag.
    body.setCenterOfMassTransform(poseOf(obj) * translation(com));
    b.posePending = false;
    space_.add(body, rb.isKinematic_ ? kGroupKinematic : kGroupDynamic, !b.solids.empty());
    b.inSpace = true;
    if (!rb.isKinematic_) body.activate(true);
    b.partsDirty = false;
}

// ---------------------------------------------------------------- sync

void PhysicsRegistry::compact() {
    // Holes cost nothing per step, so they are squeezed out only once they are many.
    if (holes_ == 0 || holes_ * 2 < colliders_.size()) return;
    // With 100 slots, 50 holes trigger this and 49 do not. The erase keeps the order, so the new
    // slots sort as the old ones did.
    std::erase_if(colliders_, [](const auto& e) { return e == nullptr; });
    for (std::size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->slot = i;
    holes_ = 0;
}

// Sorts reported moves by the least work that covers them: a new pose, a new shape, a new owner or
// a rebuild. It runs before the other stages because it fills their queues.
void PhysicsRegistry::detectMoves() {
    std::sort(movedBodies_.begin(), movedBodies_.end(), byId);
    for (BodyEntry* bp : movedBodies_) {
        BodyEntry& b = *bp;
        b.clearMoved();
        if (!b.posePending) {
            b.posePending = true;
            teleports_.push_back(&b);
        }
        // Scale is part of the shapes, so moving the body is not enough here; the parts are built
        // again as well.
        if (b.rigidbody->gameObject().transform().lossyScale() != b.scale) {
            // Every part's size and offset scale with the body's object.
            for (auto* list : {&b.solids, &b.triggers})
                for (ColliderEntry* e : *list) {
                    e->ownerDirty = true;
                    queuePlace(*e);
                }
            queueRebuild(b);
        }
    }
    movedBodies_.clear();

    std::sort(movedColliders_.begin(), movedColliders_.end(), bySlot);
    for (ColliderEntry* ep : movedColliders_) {
        ColliderEntry& e = *ep;
        e.clearMoved();
        // An unplaced collider is waiting for `place`, which reads the current pose.
        if (!e.placed) continue;
        const GameObject& obj = e.collider->gameObject();
        const GameObject* bodyObj = e.body ? &e.body->rigidbody->gameObject() : nullptr;
        if (bodyObj == &obj) continue;
        if (bodyObj) {
            // A part hears of every move of its body; only a change below the body matters.
            const ChainStamp s = ChainStamp::of(obj, bodyObj);
            if (s == e.stamp) continue;
            e.stamp = s;
        }
        // The core does not announce reparenting; a moved transform is where it would show.
        if (findOwner(*e.collider) != e.body) {
            e.ownerDirty = true;
            queuePlace(e);
            continue;
        }
        // A shape is built for one world scale, so a change of scale needs a new shape and not
        // just a new pose.
        if (obj.transform().lossyScale() != e.scale) {
            e.shapeDirty = true;
            queuePlace(e);
            continue;
        }
        if (!bodyObj) {
            if (!e.posePending) {
                e.posePending = true;
                movedStatics_.push_back(&e);
            }
            continue;
        }
        e.relative = poseOf(*bodyObj).inverse() * poseOf(obj);
        // A solid's pose is fixed inside the body's shape, so the body is rebuilt. A trigger needs
        // no more than the new `relative`, which `pushPoses` reads through `triggerPose`.
        if (!e.trigger && e.shape.shape) queueRebuild(*e.body);
    }
    movedColliders_.clear();
}

void PhysicsRegistry::placeQueued() {
    if (placeQueue_.empty()) return;
    // Placing never queues more colliders, but a swap keeps the list safe to walk anyway.
    scratch_.swap(placeQueue_);
    std::sort(scratch_.begin(), scratch_.end(), bySlot);
    for (ColliderEntry* e : scratch_) {
        // Cleared before placing, so a change made after this can queue the entry again.
        e->queued = false;
        if (!e->placed || e->ownerDirty || e->shapeDirty) place(*e);
    }
    scratch_.clear();
}

// Has to follow `placeQueued`, since placing and unplacing solids adds bodies to this queue.
void PhysicsRegistry::rebuildQueued() {
    std::sort(rebuildQueue_.begin(), rebuildQueue_.end(), byId);
    for (BodyEntry* b : rebuildQueue_) {
        b->queued = false;
        if (b->partsDirty) rebuild(*b);
    }
    rebuildQueue_.clear();
}

void PhysicsRegistry::pushPoses() {
    std::sort(teleports_.begin(), teleports_.end(), byId);
    for (BodyEntry* bp : teleports_) {
        BodyEntry& b = *bp;
        if (!b.posePending) continue;  // rebuilt meanwhile, at the new pose
        b.posePending = false;
        btRigidBody& body = *b.body;
        // Neighbours are woken at the old place, which may have lost its support, and again at the
        // new one once the box has been refreshed.
        space_.wakeAround(body);
        // A teleport: the body keeps its velocity, and a kinematic one gains none from the jump.
        body.setCenterOfMassTransform(poseOf(b.rigidbody->gameObject()) * translation(b.centerOfMass));
        if (!b.rigidbody->isKinematic_) body.activate(true);
        space_.world().updateSingleAabb(&body);
        space_.wakeAround(body);
    }
    teleports_.clear();
    // Trigger objects ride on their body, which the step or a script may have moved.
    for (BodyEntry* b : triggerBodies_)
        for (ColliderEntry* e : b->triggers) {
            if (!e->object) continue;
            // Computed after the teleports above, so it uses the body's new pose. An unchanged
            // pose is skipped to save the box update.
            const btTransform pose = triggerPose(*e);
            if (pose == e->object->getWorldTransform()) continue;
            e->object->setWorldTransform(pose);
            space_.world().updateSingleAabb(e->object.get());
        }
    std::sort(movedStatics_.begin(), movedStatics_.end(), bySlot);
    for (ColliderEntry* ep : movedStatics_) {
        ColliderEntry& e = *ep;
        if (!e.posePending) continue;  // placed again meanwhile, at the new pose
        e.posePending = false;
        // A collider whose shape came out empty is tracked but has no object to move.
        if (!e.object) continue;
        space_.wakeAround(*e.object);
        e.object->setWorldTransform(poseOf(e.collider->gameObject()) * translation(e.shape.offset));
        space_.world().updateSingleAabb(e.object.get());
        space_.wakeAround(*e.object);
    }
    movedStatics_.clear();
}

void PhysicsRegistry::sync(float dt) {
    // A step of zero length keeps the last dt, because the damping could not be derived from it.
    if (dt > 0.0f && dt != dt_) {
        dt_ = dt;
        for (auto& b : bodies_) configure(*b);
    }
    // The order matters: moves queue placements, placements queue rebuilds, and a rebuild or
    // placement clears the pose flags that `pushPoses` would otherwise act on.
    compact();
    detectMoves();
    placeQueued();
    rebuildQueued();
    pushPoses();
    structureDirty_ = false;
}

void PhysicsRegistry::rememberVelocities() {
    // Has to run before the step, because the solver changes the velocities and
    // `ContactTracker::collect` asks for the earlier ones.
    for (auto& b : bodies_) b->velocityBefore = b->body->getLinearVelocity();
}

void PhysicsRegistry::writeBack() {
    // Bodies and transforms are cold after a step; fetching them a few bodies ahead hides most
    // of the wait. Being in the world, kinematic and awake are all read off the Bullet body.
    constexpr std::size_t kAhead = 8;
    const std::size_t n = poses_.size();
    const auto warm = [&](std::size_t i) {
        const PoseLink& p = poses_[i];
        prefetchLines(p.body, 4);       // pose, flags, activation state, broadphase handle
        prefetchLines(p.transform, 2);  // the transform and its owner's parent
        prefetch(p.entry);
    };
    // Fetches the first eight bodies; the main loop then stays eight ahead. With three bodies this
    // loop covers them all and the one below fetches none.
    for (std::size_t i = 0; i < std::min(n, kAhead); ++i) warm(i);
    for (std::size_t i = 0; i < n; ++i) {
        if (i + kAhead < n) warm(i + kAhead);
        const PoseLink& p = poses_[i];
        const btRigidBody& body = *p.body;
        // Without a broadphase handle the body is not in the world. Kinematic bodies follow their
        // transforms rather than drive them, and sleeping ones have not moved.
        if (!body.getBroadphaseHandle() || body.isStaticOrKinematicObject() || !body.isActive()) continue;
        // Goes back from the centre of mass to the object's origin, the reverse of the shift in
        // `rebuild`.
        const btTransform pose = body.getWorldTransform() * translation(-p.entry->centerOfMass);
        // The simulation moving the body is no move to push back into it.
        writingBack_ = p.entry;
        p.transform->setPositionAndRotation(toVec3(pose.getOrigin()), toQuat(pose.getRotation()));
    }
    // Moves made by scripts after this point must be heard again.
    writingBack_ = nullptr;
}

// ---------------------------------------------------------------- look-ups

btVector3 PhysicsRegistry::velocityBefore(const Collider& c) const {
    // The linear velocity at the centre of mass, without the share that spin adds at a contact.
    // Static and unregistered colliders count as still.
    if (c.entry_ && c.entry_->body) return c.entry_->body->velocityBefore;
    return btVector3(0, 0, 0);
}

Rigidbody* PhysicsRegistry::bodyOf(const Collider& c) const {
    // Answers as of the last placement: a collider added or reparented since then shows its new
    // body after the next sync.
    if (c.entry_ && c.entry_->body) return c.entry_->body->rigidbody;
    return nullptr;
}

}
