#pragma once
// Keeps the Bullet world in line with the scene's colliders and bodies (internal to physics):
// which body each collider belongs to, shapes at the current world scale, compound bodies and
// their mass properties, transforms that scripts moved, and body poses written back after a step.
// Changes are recorded as they happen and applied by sync(), in registration order, so the
// Bullet world is built the same way on every run. Each kind of change waits in a queue of its
// own (transform watches feed the moves), so a sync costs what changed, not what exists.
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/physics/BodyEntry.h"
#include "platform/physics/BulletSpace.h"
#include "platform/physics/ColliderEntry.h"

namespace trelm {

class Collider;
class Rigidbody;

class PhysicsRegistry {
public:
    explicit PhysicsRegistry(BulletSpace& space);
    ~PhysicsRegistry();
    PhysicsRegistry(const PhysicsRegistry&) = delete;
    PhysicsRegistry& operator=(const PhysicsRegistry&) = delete;

    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    // The collider's dimensions or material changed.
    void reshape(Collider& c);
    // The collider's trigger flag changed.
    void reassign(Collider& c);
    void addBody(Rigidbody& rb);
    void removeBody(Rigidbody& rb);

    // Applies gravity, drag, constraints, sleep threshold and material to the body.
    void configure(BodyEntry& b);
    // Applies mass (and the kinematic flag's zero mass) keeping the inertia shape.
    void applyMass(BodyEntry& b);
    // The kinematic flag changed: the body stops and is rebuilt in its new group.
    void switchKinematic(BodyEntry& b);
    // The centre of mass changed: rebuild the body.
    void remass(BodyEntry& b);

    Vec3 gravity() const { return toVec3(gravity_); }
    // Sets gravity on every body and wakes them.
    void setGravity(Vec3 g);

    // Brings Bullet up to date: placements, shapes, rebuilt bodies and transforms scripts moved.
    // `dt` is the step the drag conversion is made for (0 keeps the last one).
    void sync(float dt = 0.0f);
    // sync() if a structural change is pending (bodies read or pushed from scripts).
    void settle() {
        if (structureDirty_) sync();
    }
    // Remembers linear velocities for the contact reports of the coming step.
    void rememberVelocities();
    // Copies the poses of moving dynamic bodies to their transforms.
    void writeBack();

    // The collider entry behind a Bullet object and compound child index, or nullptr.
    static const ColliderEntry* entryAt(const btCollisionObject* o, int child) {
        switch (o->getUserIndex()) {
            case kOwnerCollider: return static_cast<const ColliderEntry*>(o->getUserPointer());
            case kOwnerBody: {
                const auto* b = static_cast<const BodyEntry*>(o->getUserPointer());
                if (b->direct) return b->solids.empty() ? nullptr : b->solids.front();
                if (b->compound && child >= 0 && child < static_cast<int>(b->solids.size()))
                    return b->solids[static_cast<std::size_t>(child)];
                return nullptr;
            }
            default: return nullptr;
        }
    }
    // The collider behind a Bullet object and compound child index, or nullptr.
    static Collider* colliderAt(const btCollisionObject* o, int child) {
        const ColliderEntry* e = entryAt(o, child);
        return e ? e->collider : nullptr;
    }
    // The row of the object's collider when the whole object is one collider, else -1 (a compound
    // body, whose children are looked up through entryAt).
    static int refOf(const btCollisionObject* o) { return o->getUserIndex3(); }
    // The ColliderRef table; rows of removed colliders are reused.
    const std::vector<ColliderRef>& refs() const { return refs_; }
    // Whether contact and ray reports on this object name a compound child.
    static bool isCompound(const btCollisionObject* o) {
        return o->getUserIndex() == kOwnerBody && static_cast<const BodyEntry*>(o->getUserPointer())->compound;
    }
    // The body's linear velocity before the last step (zero for static colliders).
    btVector3 velocityBefore(const Collider& c) const;
    // The Rigidbody the collider was placed in, or nullptr when static or not placed yet.
    Rigidbody* bodyOf(const Collider& c) const;

    std::size_t bodyCount() const { return bodies_.size(); }
    std::size_t colliderCount() const { return colliders_.size() - holes_; }

private:
    // Hears of moved transforms; the one while its own pose is written back is not a move.
    struct ColliderMoves : TransformWatcher {
        explicit ColliderMoves(PhysicsRegistry& r) : registry(r) {}
        bool transformMoved(TransformWatch& w) override;
        PhysicsRegistry& registry;
    };
    struct BodyMoves : TransformWatcher {
        explicit BodyMoves(PhysicsRegistry& r) : registry(r) {}
        bool transformMoved(TransformWatch& w) override;
        PhysicsRegistry& registry;
    };

    // The collider is placed (again) at the next sync.
    void queuePlace(ColliderEntry& e);
    // The body's shape and mass properties are rebuilt at the next sync.
    void queueRebuild(BodyEntry& b);
    void forgetQueued(ColliderEntry& e);
    void forgetQueued(BodyEntry& b);
    BodyEntry* findOwner(const Collider& c) const;
    void place(ColliderEntry& e);
    void unplace(ColliderEntry& e);
    void makeObject(ColliderEntry& e, int flags, int group, int ownerId, const btTransform& pose);
    void rebuild(BodyEntry& b);
    btVector3 unitInertia(const BodyEntry& b, const btTransform& toCom) const;
    void detectMoves();
    void pushPoses();
    void placeQueued();
    void rebuildQueued();
    void compact();
    btTransform triggerPose(const ColliderEntry& e) const;

    BulletSpace& space_;
    // Entries and bodies in pools, close together for the walks every step makes over them.
    // Declared first, so they outlive what they hold.
    ObjectPool<btRigidBody> bodyPool_;
    ObjectPool<ColliderEntry> colliderPool_;
    ObjectPool<BodyEntry> bodyEntryPool_;
    std::vector<ObjectPool<ColliderEntry>::Ptr> colliders_;  // registration order; removed ones are null until compacted
    std::vector<ObjectPool<BodyEntry>::Ptr> bodies_;          // registration order
    // What writing poses back needs of each body, beside bodies_ and in its order, so the walk
    // after every step reads one dense list.
    struct PoseLink {
        btRigidBody* body;
        Transform* transform;
        BodyEntry* entry;
    };
    std::vector<PoseLink> poses_;
    std::vector<ColliderRef> refs_;                           // by ColliderEntry::ref
    std::vector<int> freeRefs_;
    // Work waiting for the next sync; each list is put in registration order before it is served.
    std::vector<ColliderEntry*> placeQueue_;
    std::vector<BodyEntry*> rebuildQueue_;
    std::vector<ColliderEntry*> movedColliders_;  // transform watch reports
    std::vector<BodyEntry*> movedBodies_;
    std::vector<ColliderEntry*> movedStatics_;    // poses to push
    std::vector<BodyEntry*> teleports_;
    std::vector<ColliderEntry*> scratch_;
    std::vector<BodyEntry*> triggerBodies_;       // bodies that carry trigger objects
    ColliderMoves colliderMoves_{*this};
    BodyMoves bodyMoves_{*this};
    const BodyEntry* writingBack_ = nullptr;      // whose pose writeBack() is setting
    btVector3 gravity_{0.0f, -9.81f, 0.0f};
    float dt_ = 0.02f;
    int nextBodyId_ = 1;
    std::size_t holes_ = 0;
    bool structureDirty_ = false;
};

}
