#include "platform/physics/PhysicsQueries.h"

#include <algorithm>

#include "platform/physics/BulletSpace.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsRegistry.h"

namespace trelm {
namespace {

// Rays longer than this gain nothing and lose float precision at the far end.
constexpr float kMaxRay = 1e5f;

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
    if (len < 1e-8f || !(maxDistance > 0.0f)) return r;
    r.length = std::min(maxDistance, kMaxRay);
    r.from = toBt(origin);
    r.to = toBt(origin + direction / len * r.length);
    r.valid = true;
    return r;
}

// Hits by collider: compound children come back as the child index in the triangle slot.
struct RayCollector : btCollisionWorld::RayResultCallback {
    RayCollector(const PhysicsRegistry& r, const Ray& ray, bool triggers, bool all)
        : registry(r), ray(ray), triggers(triggers), all(all) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return wanted(proxy, triggers); }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = registry.colliderAt(r.m_collisionObject, PhysicsRegistry::isCompound(r.m_collisionObject) ? child : -1);
        if (!c) return m_closestHitFraction;
        RaycastHit hit;
        hit.collider = c;
        hit.rigidbody = registry.bodyOf(*c);
        hit.distance = r.m_hitFraction * ray.length;
        hit.point = toVec3(ray.from.lerp(ray.to, r.m_hitFraction));
        const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                               : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        hit.normal = toVec3(n.fuzzyZero() ? n : n.normalized());
        if (all) {
            hits.push_back(hit);
            return m_closestHitFraction;
        }
        // Equal distances go to the earlier collider, whatever order Bullet visits them in.
        if (!hits.empty() && (r.m_hitFraction > m_closestHitFraction ||
                              (r.m_hitFraction == m_closestHitFraction && hits[0].collider->sequence() < c->sequence())))
            return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        hits.assign(1, hit);
        return r.m_hitFraction;
    }

    const PhysicsRegistry& registry;
    const Ray& ray;
    bool triggers;
    bool all;
    std::vector<RaycastHit> hits;
};

}

std::optional<RaycastHit> PhysicsQueries::raycast(Vec3 origin, Vec3 direction, float maxDistance, bool triggers) const {
    const Ray ray = makeRay(origin, direction, maxDistance);
    if (!ray.valid) return std::nullopt;
    RayCollector cb(registry_, ray, triggers, false);
    space_.world().rayTest(ray.from, ray.to, cb);
    if (cb.hits.empty()) return std::nullopt;
    return cb.hits.front();
}

std::vector<RaycastHit> PhysicsQueries::raycastAll(Vec3 origin, Vec3 direction, float maxDistance, bool triggers) const {
    const Ray ray = makeRay(origin, direction, maxDistance);
    if (!ray.valid) return {};
    RayCollector cb(registry_, ray, triggers, true);
    space_.world().rayTest(ray.from, ray.to, cb);
    std::vector<RaycastHit>& hits = cb.hits;
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        if (a.collider != b.collider) return a.collider->sequence() < b.collider->sequence();
        return a.distance < b.distance;
    });
    // A mesh crossed twice is one collider hit, at its nearest point.
    hits.erase(std::unique(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.collider == b.collider; }),
               hits.end());
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

std::vector<Collider*> PhysicsQueries::overlapSphere(Vec3 centre, float radius, bool triggers) const {
    btSphereShape sphere(std::max(radius, 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(translation(toBt(centre)));

    struct Collector : btCollisionWorld::ContactResultCallback {
        Collector(const PhysicsRegistry& r, const btCollisionObject& p, bool t) : registry(r), probe(p), triggers(t) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override { return wanted(proxy, triggers); }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                                 const btCollisionObjectWrapper* w1, int, int index1) override {
            if (cp.getDistance() > 0.0f) return 0;
            const bool probeFirst = w0->getCollisionObject() == &probe;
            const btCollisionObject* other = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
            const int index = probeFirst ? index1 : index0;
            if (Collider* c = registry.colliderAt(other, PhysicsRegistry::isCompound(other) ? index : -1)) found.push_back(c);
            return 0;
        }
        const PhysicsRegistry& registry;
        const btCollisionObject& probe;
        bool triggers;
        std::vector<Collider*> found;
    } cb(registry_, probe, triggers);

    space_.world().contactTest(&probe, cb);
    std::vector<Collider*>& found = cb.found;
    std::sort(found.begin(), found.end(), [](const Collider* a, const Collider* b) { return a->sequence() < b->sequence(); });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

}
