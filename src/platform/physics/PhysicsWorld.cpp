#include "platform/physics/PhysicsWorld.h"

#include "platform/core/Engine.h"
#include "platform/core/FrameProfiler.h"
#include "platform/physics/BulletSpace.h"
#include "platform/physics/CallbackRouter.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/PhysicsQueries.h"
#include "platform/physics/PhysicsRegistry.h"
#include "platform/physics/RaycastVehicle.h"
#include "platform/physics/Rigidbody.h"

namespace trelm {

struct PhysicsWorld::Impl {
    explicit Impl(Engine& e) : engine(e), registry(space), router(e), queries(space, registry) {
        space.observeManifolds(&tracker);
    }
    // Vehicles still enabled outlive the world when the engine goes down.
    ~Impl() {
        space.observeManifolds(nullptr);
        for (RaycastVehicle* v : vehicles) v->forgetWorld();
    }

    // A query's time, apart from the script that asks, when profiling. `kind` is a literal.
    std::size_t queryBucket(const char* kind) { return engine.profiler()->bucket(kind, "physics queries", kind); }
    FrameProfiler* profiler() const { return engine.profiler(); }

    // Queries see what scripts just moved, and boxes a step left one move behind.
    void prepareQuery() {
        registry.sync();
        if (!boxesFresh) {
            space.refreshBoxes();
            boxesFresh = true;
        }
    }

    // Tells the sides of an ended trigger pair that heard its enter.
    void exitPair(const ContactPair& p) {
        if (p.enteredA) router.triggerExit(*p.a, *p.b);
        if (p.enteredB) router.triggerExit(*p.b, *p.a);
    }

    // Fills the one Collision every callback is handed, so a step of contacts allocates nothing
    // once its contact list has grown (scripts may not keep it past the callback).
    const Collision& collisionFor(const ContactPair& p, const ContactEvent& ev, bool sideA) {
        Collision& c = collision;
        c.contacts.clear();
        Collider* self = sideA ? p.a : p.b;
        Collider* other = sideA ? p.b : p.a;
        c.thisCollider = self;
        c.collider = other;
        c.gameObject = &other->gameObject();
        c.rigidbody = other->attachedRigidbody();
        c.relativeVelocity = sideA ? ev.velocityB - ev.velocityA : ev.velocityA - ev.velocityB;
        const auto& contacts = tracker.contacts();
        for (std::size_t i = ev.contactsBegin; i < ev.contactsEnd; ++i) {
            const PairContact& pc = contacts[i];
            c.contacts.push_back({pc.point, sideA ? pc.normalTowardA : -pc.normalTowardA, pc.separation, self, other});
        }
        return c;
    }

    void dispatch() {
        // Callbacks may switch colliders off (pairs turn dead, exits go out at once) but never
        // add events, so the list is fixed while it is served.
        const std::size_t count = tracker.events().size();
        for (std::size_t i = 0; i < count; ++i) {
            const ContactEvent ev = tracker.events()[i];
            if (ev.kind == ContactKind::Exit) {
                exitPair(ev.gone);
                continue;
            }
            ContactPair& p = tracker.pair(ev.pair);
            if (p.dead) continue;
            if (!p.trigger) {
                router.collisionEnter(*p.a, collisionFor(p, ev, true));
                if (p.dead) continue;
                router.collisionEnter(*p.b, collisionFor(p, ev, false));
            } else if (ev.kind == ContactKind::Enter) {
                p.enteredA = true;
                router.triggerEnter(*p.a, *p.b);
                if (p.dead) continue;
                p.enteredB = true;
                router.triggerEnter(*p.b, *p.a);
            } else {
                router.triggerStay(*p.a, *p.b);
                if (p.dead) continue;
                router.triggerStay(*p.b, *p.a);
            }
        }
    }

    Engine& engine;
    BulletSpace space;
    PhysicsRegistry registry;
    ContactTracker tracker;
    Collision collision;
    CallbackRouter router;
    PhysicsQueries queries;
    std::vector<RaycastVehicle*> vehicles;  // in the order they joined, so runs repeat
    bool boxesFresh = true;
};

PhysicsWorld::PhysicsWorld(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {}

PhysicsWorld::~PhysicsWorld() = default;

Vec3 PhysicsWorld::gravity() const { return impl_->registry.gravity(); }

void PhysicsWorld::setGravity(Vec3 g) { impl_->registry.setGravity(g); }

void PhysicsWorld::physicsStep(Engine&, double dt) {
    Impl& w = *impl_;
    const auto step = static_cast<float>(dt);
    w.registry.sync(step);
    w.registry.rememberVelocities();
    for (RaycastVehicle* v : w.vehicles) v->beforeStep(w.space, step);
    w.tracker.beginStep(w.registry);
    w.space.step(step);
    for (RaycastVehicle* v : w.vehicles) v->afterStep();
    w.boxesFresh = false;
    w.registry.writeBack();
    w.tracker.collect(w.registry);
    w.dispatch();
}

std::optional<RaycastHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, QueryTriggers triggers) {
    FrameProfiler* p = impl_->profiler();
    FrameProfiler::Scope timed(p, p ? impl_->queryBucket("raycast") : 0);
    impl_->prepareQuery();
    return impl_->queries.raycast(origin, direction, maxDistance, triggers == QueryTriggers::Collide);
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(Vec3 origin, Vec3 direction, float maxDistance, QueryTriggers triggers) {
    FrameProfiler* p = impl_->profiler();
    FrameProfiler::Scope timed(p, p ? impl_->queryBucket("raycastAll") : 0);
    impl_->prepareQuery();
    return impl_->queries.raycastAll(origin, direction, maxDistance, triggers == QueryTriggers::Collide);
}

std::vector<Collider*> PhysicsWorld::overlapSphere(Vec3 centre, float radius, QueryTriggers triggers, QueryBodies bodies) {
    FrameProfiler* p = impl_->profiler();
    FrameProfiler::Scope timed(p, p ? impl_->queryBucket("overlapSphere") : 0);
    impl_->prepareQuery();
    return impl_->queries.overlapSphere(centre, radius, triggers == QueryTriggers::Collide, bodies == QueryBodies::BodiesOnly);
}

Collider* PhysicsWorld::currentTriggerSelf() const { return impl_->router.currentSelf(); }

void PhysicsWorld::syncTransforms() { impl_->prepareQuery(); }

std::size_t PhysicsWorld::bodyCount() const { return impl_->registry.bodyCount(); }

std::size_t PhysicsWorld::colliderCount() const { return impl_->registry.colliderCount(); }

void PhysicsWorld::attach(Collider& c) { impl_->registry.addCollider(c); }

void PhysicsWorld::detach(Collider& c) {
    // Out of the simulation first, so whatever the exit callbacks query no longer sees it.
    std::vector<ContactPair> ended = impl_->tracker.drop(c);
    impl_->registry.removeCollider(c);
    for (const ContactPair& p : ended) impl_->exitPair(p);
}

void PhysicsWorld::forget(Collider& c) {
    impl_->tracker.drop(c);
    impl_->registry.removeCollider(c);
}

void PhysicsWorld::reshape(Collider& c) { impl_->registry.reshape(c); }

void PhysicsWorld::retrigger(Collider& c) {
    // A collider that turns trigger (or back) ends its pairs; they start over as the other kind.
    std::vector<ContactPair> ended = impl_->tracker.drop(c);
    impl_->registry.reassign(c);
    for (const ContactPair& p : ended) impl_->exitPair(p);
}

void PhysicsWorld::attach(Rigidbody& rb) { impl_->registry.addBody(rb); }

void PhysicsWorld::detach(Rigidbody& rb) { impl_->registry.removeBody(rb); }

void PhysicsWorld::forget(Rigidbody& rb) { impl_->registry.removeBody(rb); }

void PhysicsWorld::attach(RaycastVehicle& v) { impl_->vehicles.push_back(&v); }

void PhysicsWorld::detach(RaycastVehicle& v) {
    v.leave();
    std::erase(impl_->vehicles, &v);
}

BodyEntry* PhysicsWorld::entryOf(const Rigidbody& rb) { return rb.entry_; }

Rigidbody* PhysicsWorld::bodyOf(const Collider& c) const { return impl_->registry.bodyOf(c); }

PhysicsRegistry& PhysicsWorld::registry() { return impl_->registry; }

BulletSpace& PhysicsWorld::bulletSpace() { return impl_->space; }

}
