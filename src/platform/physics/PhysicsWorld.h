#pragma once
// The engine's physics: a Bullet world kept in step with the scene's colliders and bodies.
// Each fixed step it pushes transforms that scripts moved into their bodies, steps once, writes
// the moved bodies back and then calls the scripts' trigger and collision callbacks.
//
// Who is told: scripts on the collider's object and, when different, on its Rigidbody's object,
// on both sides of a pair (disabled scripts too, so a script can switch itself on in response).
// To tell which of its colliders was involved, a script reads Collision::thisCollider, or
// currentTriggerSelf() inside onTrigger*. Pairs are reported once per collider pair, in the
// order of the colliders' creation sequence, so runs repeat exactly.
#include <cstddef>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"
#include "platform/physics/RaycastHit.h"

namespace trelm {

class BulletSpace;
class Collider;
class Engine;
class PhysicsRegistry;
class RaycastVehicle;
class Rigidbody;
struct BodyEntry;

// Whether a query sees trigger colliders.
enum class QueryTriggers { Collide, Ignore };
// Whether a sphere query takes static colliders too, or only those on bodies (a projectile's
// sweep looks for movers this way and meets the still world along a plain ray, which is cheaper
// than a sphere against a large box).
enum class QueryBodies { All, BodiesOnly };

class PhysicsWorld : public EngineSystem {
public:
    // The Bullet world underneath, for benchmarks that step the same bodies raw.
    BulletSpace& bulletSpace();
    SystemPlace place() const override { return SystemPlace::Physics; }
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Acceleration every body with gravity feels; (0, -9.81, 0) to start with.
    Vec3 gravity() const;
    // Changes gravity for every body and wakes the sleeping ones.
    void setGravity(Vec3 g);

    // One fixed step of `dt` seconds (see the header comment).
    void physicsStep(Engine& engine, double dt) override;

    // The nearest hit along the ray within maxDistance, or none.
    std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction,
                                      float maxDistance = std::numeric_limits<float>::infinity(),
                                      QueryTriggers triggers = QueryTriggers::Collide);
    // Every collider the ray crosses (one hit each), nearest first.
    std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction,
                                       float maxDistance = std::numeric_limits<float>::infinity(),
                                       QueryTriggers triggers = QueryTriggers::Collide);
    // Colliders touching the sphere, in creation order; an object with two touching colliders
    // appears twice.
    std::vector<Collider*> overlapSphere(Vec3 centre, float radius, QueryTriggers triggers = QueryTriggers::Collide,
                                         QueryBodies bodies = QueryBodies::All);

    // Inside onTriggerEnter/Stay/Exit and onCollisionEnter: the collider of the receiving
    // script's side (its own object's, or one on a child of its Rigidbody). nullptr elsewhere.
    Collider* currentTriggerSelf() const;

    // Pushes moved transforms and collider changes into the simulation now (queries do it
    // themselves; this is for code that reads Bullet-side state right after moving things).
    void syncTransforms();

    // Bodies and colliders currently in the simulation.
    std::size_t bodyCount() const;
    std::size_t colliderCount() const;

private:
    friend class Collider;
    friend class RaycastVehicle;
    friend class Rigidbody;
    struct Impl;

    void attach(Collider& c);
    void detach(Collider& c);
    void forget(Collider& c);
    void reshape(Collider& c);
    void retrigger(Collider& c);
    void attach(Rigidbody& rb);
    void detach(Rigidbody& rb);
    void forget(Rigidbody& rb);
    Rigidbody* bodyOf(const Collider& c) const;
    void attach(RaycastVehicle& v);
    void detach(RaycastVehicle& v);
    static BodyEntry* entryOf(const Rigidbody& rb);
    PhysicsRegistry& registry();

    std::unique_ptr<Impl> impl_;
};

}
