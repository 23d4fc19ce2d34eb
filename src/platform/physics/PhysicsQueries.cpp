/*
 * Answers ray and sphere queries by letting Bullet find candidates and resolving them to colliders
 * through the registry. Rays collect their hits first and choose or sort them afterwards; overlaps
 * test a temporary sphere object against the world. Both kinds share one filter for ownerless
 * objects and triggers, and fall back on collider sequence for a repeatable order. Nothing here
 * runs the registry's sync, so changes still queued there are not seen.
 */
#include "platform/physics/PhysicsQueries.h"

#include <algorithm>

#include "platform/physics/BulletSpace.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ExactRay.h"
#include "platform/physics/PhysicsRegistry.h"

namespace trelm {
namespace {

// Rays longer than this gain nothing and lose float precision at the far end.
constexpr float kMaxRay = 1e5f;

// Stands in for Bullet's group and mask test in both callbacks, so collision groups do not limit
// queries. The no-contact-response flag is what the registry puts on trigger objects.
bool wanted(const btBroadphaseProxy* proxy, bool triggers) {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o->getUserIndex() == kOwnerNone) return false;
    return triggers || !(o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
}

struct Ray {
    btVector3 from, to;
    float length = 0.0f;
    bool valid = false;
};

Ray makeRay(Vec3 origin, Vec3 direction, float maxDistance) {
    Ray r;
    const float len = glm::length(direction);
    // A zero direction cannot be normalised. The negated comparison also turns away a NaN
    // distance, while an infinite one passes and is cut to kMaxRay below.
    if (len < 1e-8f || !(maxDistance > 0.0f)) return r;
    r.length = std::min(maxDistance, kMaxRay);
    r.from = toBt(origin);
    // Direction (0,0,2) with distance 10 ends 10 units along z, so a hit fraction of 0.25 is a
    // distance of 2.5.
    r.to = toBt(origin + direction / len * r.length);
    r.valid = true;
    return r;
}

// Every hit by collider: compound children come back as the child index in the triangle slot.
// Bullet's answer on a box, sphere or capsule is made exact; so that an approximate far hit
// cannot hide an exact nearer one, all hits are kept and the nearest is chosen afterwards.
struct RayCollector : btCollisionWorld::RayResultCallback {
    // The ray and registry are held by reference and must outlive the collector.
    RayCollector(const PhysicsRegistry& r, const Ray& ray, bool triggers) : registry(r), ray(ray), triggers(triggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return wanted(proxy, triggers); }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        const btCollisionObject* o = r.m_collisionObject;
        const bool compound = PhysicsRegistry::isCompound(o);
        // The index names a part just for compounds; on a lone mesh the same slot holds a triangle
        // number, so -1 is passed instead.
        Collider* c = registry.colliderAt(o, compound ? child : -1);
        if (!c) return m_closestHitFraction;
        btScalar fraction = r.m_hitFraction;
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal : o->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        const btCollisionShape* shape = o->getCollisionShape();
        btTransform pose = o->getWorldTransform();
        // The exact test needs the part that was hit and its own world pose, not those of the
        // whole compound.
        if (compound && shape->isCompound() && child >= 0) {
            const auto* parts = static_cast<const btCompoundShape*>(shape);
            pose = pose * parts->getChildTransform(child);
            shape = parts->getChildShape(child);
        }
        // When this returns false, fraction and n still hold Bullet's answer, so the result needs
        // no check.
        exactRayEntry(*shape, pose, ray.from, ray.to, fraction, n);
        RaycastHit hit;
        hit.collider = c;
        hit.rigidbody = registry.bodyOf(*c);
        hit.distance = fraction * ray.length;
        hit.point = toVec3(ray.from.lerp(ray.to, fraction));
        hit.normal = toVec3(n.fuzzyZero() ? n : n.normalized());
        hits.push_back(hit);
        // Returning the fraction unlowered keeps Bullet from skipping objects behind this hit.
        return m_closestHitFraction;
    }

    const PhysicsRegistry& registry;
    const Ray& ray;
    bool triggers;
    std::vector<RaycastHit> hits;
};

}

std::optional<RaycastHit> PhysicsQueries::raycast(Vec3 origin, Vec3 direction, float maxDistance, bool triggers) const {
    const Ray ray = makeRay(origin, direction, maxDistance);
    // An unusable ray gives the same empty answer as a ray that hits nothing.
    if (!ray.valid) return std::nullopt;
    RayCollector cb(registry_, ray, triggers);
    space_.world().rayTest(ray.from, ray.to, cb);
    if (cb.hits.empty()) return std::nullopt;
    // Equal distances go to the earlier collider, whatever order Bullet visits them in.
    return *std::min_element(cb.hits.begin(), cb.hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider->sequence() < b.collider->sequence();
    });
}

std::vector<RaycastHit> PhysicsQueries::raycastAll(Vec3 origin, Vec3 direction, float maxDistance, bool triggers) const {
    const Ray ray = makeRay(origin, direction, maxDistance);
    if (!ray.valid) return {};
    RayCollector cb(registry_, ray, triggers);
    space_.world().rayTest(ray.from, ray.to, cb);
    std::vector<RaycastHit>& hits = cb.hits;
    // Grouped by collider first, because unique merges neighbours alone, and nearest first within
    // a group so that the nearest survives. Hits A 7, B 3, A 2 become A 2, A 7, B 3 and then A 2,
    // B 3. This relies on different colliders having different sequences.
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        if (a.collider != b.collider) return a.collider->sequence() < b.collider->sequence();
        return a.distance < b.distance;
    });
    // A mesh crossed twice is one collider hit, at its nearest point.
    hits.erase(std::unique(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.collider == b.collider; }),
               hits.end());
    // Stable, so hits at equal distance stay in the sequence order of the first sort.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

std::vector<Collider*> PhysicsQueries::overlapSphere(Vec3 centre, float radius, bool triggers, bool bodiesOnly) const {
    // The floor turns a zero or negative radius into a tiny sphere, close to a point test.
    btSphereShape sphere(std::max(radius, 1e-4f));
    // The probe is handed straight to contactTest and not added to the world, so it needs no
    // removal afterwards.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(translation(toBt(centre)));

    struct Collector : btCollisionWorld::ContactResultCallback {
        Collector(const PhysicsRegistry& r, const btCollisionObject& p, bool t, bool b)
            : registry(r), probe(p), triggers(t), bodiesOnly(b) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            if (bodiesOnly && static_cast<const btCollisionObject*>(proxy->m_clientObject)->isStaticObject()) return false;
            return wanted(proxy, triggers);
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                                 const btCollisionObjectWrapper* w1, int, int index1) override {
            // Bullet can report points that are still a small gap apart; those are not overlaps.
            if (cp.getDistance() > 0.0f) return 0;
            // The probe may come as either of the two objects, and the child index has to be taken
            // from the other one's side.
            const bool probeFirst = w0->getCollisionObject() == &probe;
            const btCollisionObject* other = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
            const int index = probeFirst ? index1 : index0;
            if (Collider* c = registry.colliderAt(other, PhysicsRegistry::isCompound(other) ? index : -1)) found.push_back(c);
            return 0;
        }
        const PhysicsRegistry& registry;
        const btCollisionObject& probe;
        bool triggers;
        bool bodiesOnly;
        std::vector<Collider*> found;
    } cb(registry_, probe, triggers, bodiesOnly);

    space_.world().contactTest(&probe, cb);
    std::vector<Collider*>& found = cb.found;
    // A collider can be found through several contact points; sorting puts its repeats side by
    // side for unique.
    std::sort(found.begin(), found.end(), [](const Collider* a, const Collider* b) { return a->sequence() < b->sequence(); });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

}
