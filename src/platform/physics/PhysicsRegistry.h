#pragma once
// Keeps the Bullet world in line with the scene's colliders and bodies (internal to physics):
// which body each collider belongs to, shapes at the current world scale, compound bodies and
// their mass properties, transforms that scripts moved, and body poses written back after a step.
// Changes are recorded as they happen and applied by sync(), in registration order, so the
// Bullet world is built the same way on every run.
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

    // The collider behind a Bullet object and compound child index, or nullptr. Inline: contact
    // collection asks twice per manifold every step.
    static Collider* colliderAt(const btCollisionObject* o, int child) {
        switch (o->getUserIndex()) {
            case kOwnerCollider: return static_cast<const ColliderEntry*>(o->getUserPointer())->collider;
            case kOwnerBody: {
                const auto* b = static_cast<const BodyEntry*>(o->getUserPointer());
                if (b->direct) return b->solids.empty() ? nullptr : b->solids.front()->collider;
                if (b->compound && child >= 0 && child < static_cast<int>(b->solids.size()))
                    return b->solids[static_cast<std::size_t>(child)]->collider;
                return nullptr;
            }
            default: return nullptr;
        }
    }
    // Whether contact and ray reports on this object name a compound child.
    static bool isCompound(const btCollisionObject* o) {
        return o->getUserIndex() == kOwnerBody && static_cast<const BodyEntry*>(o->getUserPointer())->compound;
    }
    // The body's linear velocity before the last step (zero for static colliders).
    btVector3 velocityBefore(const Collider& c) const;
    // The Rigidbody the collider was placed in, or nullptr when static or not placed yet.
    Rigidbody* bodyOf(const Collider& c) const;

    std::size_t bodyCount() const { return bodies_.size(); }
    std::size_t colliderCount() const;

private:
    BodyEntry* findOwner(const Collider& c) const;
    void place(ColliderEntry& e);
    void unplace(ColliderEntry& e);
    void makeObject(ColliderEntry& e, int flags, int group, int ownerId, const btTransform& pose);
    void rebuild(BodyEntry& b);
    btVector3 unitInertia(const BodyEntry& b, const btTransform& toCom) const;
    void detectMoves();
    void pushPoses();
    void compact();
    btTransform triggerPose(const ColliderEntry& e) const;

    BulletSpace& space_;
    std::vector<std::unique_ptr<ColliderEntry>> colliders_;  // registration order; removed ones are null until compacted
    std::vector<std::unique_ptr<BodyEntry>> bodies_;          // registration order
    btVector3 gravity_{0.0f, -9.81f, 0.0f};
    float dt_ = 0.02f;
    int nextBodyId_ = 1;
    bool holes_ = false;
    bool structureDirty_ = false;
};

}
