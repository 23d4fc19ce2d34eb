#pragma once
// The Bullet world and who may pair with whom (internal to physics).
#include <cstdint>
#include <memory>

#include "platform/physics/BulletMath.h"

namespace trelm {

// Collision groups. Static-static, static-kinematic and kinematic-kinematic solids never pair,
// and neither do two static triggers.
enum PhysicsGroup : int {
    kGroupStatic = 1 << 0,
    kGroupStaticTrigger = 1 << 1,
    kGroupDynamic = 1 << 2,
    kGroupKinematic = 1 << 3,
    kGroupBodyTrigger = 1 << 4,
};

// What a Bullet object's user index says its user pointer is.
enum PhysicsOwnerKind : int { kOwnerNone = 0, kOwnerCollider = 1, kOwnerBody = 2 };

// Hears every contact manifold of a step right after Bullet brought it up to date, while it is
// still in the cache: walking all of them again after a large step costs more than the rest of
// what the layer adds to it.
class ManifoldObserver {
public:
    // A narrow phase begins; what earlier ones reported in the same step is superseded.
    virtual void narrowPhaseStarted() = 0;
    // `m` is as the coming solver will see it. Called once per manifold per narrow phase.
    virtual void manifoldUpdated(const btPersistentManifold& m) = 0;

protected:
    ~ManifoldObserver() = default;
};

class BulletSpace {
public:
    BulletSpace();
    ~BulletSpace();
    BulletSpace(const BulletSpace&) = delete;
    BulletSpace& operator=(const BulletSpace&) = delete;

    btDiscreteDynamicsWorld& world() { return *world_; }
    const btDiscreteDynamicsWorld& world() const { return *world_; }
    btCollisionDispatcher& dispatcher();
    // Who hears the manifolds during steps (nullptr: nobody).
    void observeManifolds(ManifoldObserver* observer);

    // The groups a group pairs with.
    static int maskFor(int group);
    // Adds an object (rigid body or plain) to the world in `group`; `pairs` false keeps it
    // out of every pair (a body with no colliders yet).
    void add(btCollisionObject& o, int group, bool pairs = true);
    void remove(btCollisionObject& o);
    // One step of exactly `dt` seconds.
    void step(float dt);
    // Wakes the moving bodies whose boxes overlap the object's box (its support may have gone).
    void wakeAround(const btCollisionObject& o);
    // Refreshes the broadphase boxes of moving objects, which a step leaves one move behind.
    void refreshBoxes();

private:
    struct PairFilter;
    struct Dispatcher;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<Dispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<PairFilter> filter_;
};

}
