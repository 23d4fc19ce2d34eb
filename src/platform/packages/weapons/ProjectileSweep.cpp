#include "platform/packages/weapons/ProjectileSweep.h"

#include <algorithm>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace trelm {
namespace {

constexpr float kTouchRadius = 0.01f;  // the start check: a point, give or take rounding
constexpr float kStill = 1e-3f;        // metres per step below which a body counts as standing

Vec3 stepOf(const Rigidbody* body, float dt) { return body ? body->velocity() * dt : Vec3(0.0f); }

bool moving(const Rigidbody* body, float dt) { return glm::length(stepOf(body, dt)) > kStill; }

}

std::vector<SweepHit> sweepPath(PhysicsWorld& world, Vec3 from, Vec3 step, float dt, bool checkStart) {
    std::vector<SweepHit> out;
    const float length = glm::length(step);
    const Vec3 back = length > 0.0f ? -step / length : Vec3(0, 0, -1);
    if (checkStart)
        for (Collider* c : world.overlapSphere(from, kTouchRadius, QueryTriggers::Ignore)) out.push_back({0.0f, c, from, back});
    const auto seen = [&](const Collider* c) {
        return std::any_of(out.begin(), out.end(), [c](const SweepHit& h) { return h.collider == c; });
    };

    // One sphere around the step and what may cross it finds every body that may move into the
    // path; in open air (the usual case) that and one ray are all it costs.
    std::vector<Rigidbody*> bodies;
    const float reach = length * 0.5f + kMaxCrossSpeed * dt;
    for (Collider* c : world.overlapSphere(from + step * 0.5f, reach, QueryTriggers::Ignore, QueryBodies::BodiesOnly)) {
        Rigidbody* body = c->attachedRigidbody();
        if (moving(body, dt) && std::find(bodies.begin(), bodies.end(), body) == bodies.end()) bodies.push_back(body);
    }
    // What stands still (the static world, bodies at rest) is met along the plain path.
    if (length > 0.0f)
        for (const RaycastHit& h : world.raycastAll(from, step, length, QueryTriggers::Ignore))
            if (!moving(h.rigidbody, dt) && !seen(h.collider)) out.push_back({h.distance / length, h.collider, h.point, h.normal});
    // Each body moving near the path is met along the path as seen from that body.
    for (Rigidbody* body : bodies) {
        const Vec3 relative = step - stepOf(body, dt);
        const float span = glm::length(relative);
        if (span <= 0.0f) continue;
        for (const RaycastHit& h : world.raycastAll(from, relative, span, QueryTriggers::Ignore)) {
            if (h.rigidbody != body || seen(h.collider)) continue;
            const float f = h.distance / span;
            out.push_back({f, h.collider, from + step * f, h.normal});
        }
    }
    std::stable_sort(out.begin(), out.end(), [](const SweepHit& a, const SweepHit& b) { return a.fraction < b.fraction; });
    return out;
}

}
