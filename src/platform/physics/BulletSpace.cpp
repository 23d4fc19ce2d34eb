#include "platform/physics/BulletSpace.h"

namespace trelm {

// Groups as usual, plus: the objects of one body (its trigger objects and the body itself) never pair.
struct BulletSpace::PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        return o0->getUserIndex2() == 0 || o0->getUserIndex2() != o1->getUserIndex2();
    }
};

// Bullet's dispatcher, telling an observer of each pair's manifolds as soon as it has updated them.
struct BulletSpace::Dispatcher : btCollisionDispatcher {
    explicit Dispatcher(btCollisionConfiguration* config) : btCollisionDispatcher(config) { setNearCallback(&nearCallback); }

    void dispatchAllCollisionPairs(btOverlappingPairCache* pairs, const btDispatcherInfo& info, btDispatcher* dispatcher) override {
        if (observer) observer->narrowPhaseStarted();
        btCollisionDispatcher::dispatchAllCollisionPairs(pairs, info, dispatcher);
    }

    static void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
        defaultNearCallback(pair, dispatcher, info);
        auto& self = static_cast<Dispatcher&>(dispatcher);
        // A pair that never needed testing has no algorithm and so no manifold.
        if (!self.observer || !pair.m_algorithm) return;
        self.found.resize(0);
        pair.m_algorithm->getAllContactManifolds(self.found);
        for (int i = 0; i < self.found.size(); ++i) self.observer->manifoldUpdated(*self.found[i]);
    }

    ManifoldObserver* observer = nullptr;
    btManifoldArray found;  // kept, so a step allocates nothing once it has grown
};

BulletSpace::BulletSpace()
    : config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<Dispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get())),
      filter_(std::make_unique<PairFilter>()) {
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    // Static objects are refreshed one by one when moved; every step refreshing all of them would
    // cost as much as the moving ones on a large level.
    world_->setForceUpdateAllAabbs(false);
    world_->setGravity(btVector3(0, 0, 0));
}

BulletSpace::~BulletSpace() {
    // Whatever is still in the world belongs to entries that are already gone.
    for (int i = world_->getNumCollisionObjects() - 1; i >= 0; --i)
        world_->removeCollisionObject(world_->getCollisionObjectArray()[i]);
}

btCollisionDispatcher& BulletSpace::dispatcher() { return *dispatcher_; }

void BulletSpace::observeManifolds(ManifoldObserver* observer) { dispatcher_->observer = observer; }

int BulletSpace::maskFor(int group) {
    switch (group) {
        case kGroupStatic: return kGroupDynamic | kGroupBodyTrigger;
        case kGroupStaticTrigger: return kGroupDynamic | kGroupKinematic | kGroupBodyTrigger;
        case kGroupKinematic: return kGroupDynamic | kGroupStaticTrigger | kGroupBodyTrigger;
        default: return kGroupStatic | kGroupStaticTrigger | kGroupDynamic | kGroupKinematic | kGroupBodyTrigger;
    }
}

void BulletSpace::add(btCollisionObject& o, int group, bool pairs) {
    const int mask = pairs ? maskFor(group) : 0;
    if (btRigidBody* body = btRigidBody::upcast(&o)) world_->addRigidBody(body, group, mask);
    else world_->addCollisionObject(&o, group, mask);
}

void BulletSpace::remove(btCollisionObject& o) {
    if (btRigidBody* body = btRigidBody::upcast(&o)) world_->removeRigidBody(body);
    else world_->removeCollisionObject(&o);
}

void BulletSpace::step(float dt) { world_->stepSimulation(dt, 0, dt); }

void BulletSpace::wakeAround(const btCollisionObject& o) {
    struct Wake : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* proxy) override {
            auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (!other->isStaticOrKinematicObject()) other->activate();
            return true;
        }
    } wake;
    if (!o.getCollisionShape()) return;
    btVector3 lo, hi;
    o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
    // A little slack catches bodies resting on the surface.
    const btVector3 slack(0.05f, 0.05f, 0.05f);
    broadphase_->aabbTest(lo - slack, hi + slack, wake);
}

void BulletSpace::refreshBoxes() { world_->updateAabbs(); }

}
