#include "platform/packages/chasecam/ChaseMath.h"

#include <cmath>

#include "platform/packages/chasecam/ChaseTuning.h"

namespace trelm {
namespace {

// x'' = w^2 (goal - x) - 2 w x', the goal moving at a constant rate over the step. Relative to the
// goal the spring settles at a lag of 2 / w of the goal's velocity; around that lag it decays as
// (a + b t) e^(-w t).
template <class V>
void stepSpringImpl(V& value, V& velocity, V goal, V goalVelocity, float smoothSeconds, float dt) {
    if (!(dt > 0.0f)) return;
    if (!(smoothSeconds > 0.0f)) {
        value = goal;
        velocity = goalVelocity;
        return;
    }
    const float w = 2.0f / smoothSeconds;
    const V rest = goalVelocity * (-smoothSeconds);  // where it settles, relative to the goal
    const V z = value - (goal - goalVelocity * dt) - rest;  // from where the goal was at the start
    const V zRate = velocity - goalVelocity;
    const V b = zRate + z * w;
    const float decay = std::exp(-w * dt);
    value = goal + rest + (z + b * dt) * decay;
    velocity = goalVelocity + (zRate - b * (w * dt)) * decay;
}

Vec3 flat(Vec3 v) { return {v.x, 0.0f, v.z}; }

// The unit direction of `v` seen from above, or `fallback` when it has none.
Vec3 flatDirection(Vec3 v, Vec3 fallback) {
    const Vec3 f = flat(v);
    const float len = glm::length(f);
    return len > 1e-4f ? f / len : fallback;
}

Vec3 clampLength(Vec3 v, float maxLength) {
    const float len = glm::length(v);
    return len > maxLength && len > 0.0f ? v * (maxLength / len) : v;
}

}

void stepSpring(SpringFloat& s, float goal, float goalVelocity, float smoothSeconds, float dt) {
    stepSpringImpl(s.value, s.velocity, goal, goalVelocity, smoothSeconds, dt);
}

void stepSpring(SpringVec3& s, Vec3 goal, Vec3 goalVelocity, float smoothSeconds, float dt) {
    stepSpringImpl(s.value, s.velocity, goal, goalVelocity, smoothSeconds, dt);
}

void settle(SpringFloat& s, float goal) { s = {goal, 0.0f}; }

void settle(SpringVec3& s, Vec3 goal) { s = {goal, Vec3(0.0f)}; }

float headingDeg(Vec3 direction) { return glm::degrees(std::atan2(direction.x, direction.z)); }

ChaseGoal chaseGoal(const ChaseTuning& t, const ChaseSubject& s, float yawDeg, float pitchDeg) {
    const Vec3 worldUp(0, 1, 0);
    ChaseGoal g;
    g.anchor = s.position + worldUp * t.anchorHeightMetres;
    const Vec3 nose = s.rotation * Vec3(0, 0, 1);
    switch (t.style) {
    case ChaseStyle::Drive: {
        // Behind the nose, not the velocity, so reversing or sliding does not swing it round.
        const Vec3 heading = flatDirection(nose, Vec3(0, 0, 1));
        g.position = s.position - heading * t.distanceMetres + worldUp * t.heightMetres;
        const Vec3 ahead = glm::dot(s.velocity, heading) > 0.0f ? flat(s.velocity) * t.lookAheadSeconds : Vec3(0.0f);
        g.look = g.anchor + clampLength(ahead, t.lookAheadMaxMetres);
        break;
    }
    case ChaseStyle::Fly: {
        // Along the path once it flies fast enough to have one; the nose before that.
        const float speed = glm::length(s.velocity);
        const Vec3 path = speed > 3.0f ? s.velocity / speed : glm::normalize(nose);
        g.position = s.position - path * t.distanceMetres + worldUp * t.heightMetres;
        g.look = g.anchor + clampLength(path * (speed * t.lookAheadSeconds), t.lookAheadMaxMetres);
        const Vec3 bodyUp = s.rotation * Vec3(0, 1, 0);
        const Vec3 up = glm::mix(worldUp, bodyUp, glm::clamp(t.rollFollow, 0.0f, 1.0f));
        g.up = glm::length(up) > 1e-4f ? glm::normalize(up) : worldUp;
        break;
    }
    case ChaseStyle::Shoulder: {
        const Quat orbit = quatFromEuler({pitchDeg, yawDeg, 0.0f});
        const Vec3 forward = orbit * Vec3(0, 0, 1);
        const Vec3 right = flatDirection(orbit * Vec3(1, 0, 0), Vec3(1, 0, 0));
        const Vec3 shoulder = g.anchor + right * t.shoulderMetres;
        g.position = shoulder - forward * t.distanceMetres + worldUp * (t.heightMetres - t.anchorHeightMetres);
        g.look = shoulder + forward * t.lookAheadMaxMetres;
        break;
    }
    }
    return g;
}

ChaseGoal lookAround(const ChaseGoal& goal, float yawDeg, float pitchDeg) {
    if (yawDeg == 0.0f && pitchDeg == 0.0f) return goal;
    const Vec3 worldUp(0, 1, 0);
    const Vec3 back = goal.position - goal.anchor;
    // Right of a camera at `back` looking at the anchor; straight above it any side will do.
    Vec3 right = glm::cross(back, worldUp);
    right = glm::length(right) > 1e-4f ? glm::normalize(right) : Vec3(1, 0, 0);
    // A turn about +Y carries +Z towards +X, as headings run; one about the right raises the camera.
    const Quat yaw = glm::angleAxis(glm::radians(yawDeg), worldUp);
    const Quat pitch = glm::angleAxis(glm::radians(pitchDeg), right);
    const Quat swing = yaw * pitch;
    ChaseGoal out = goal;
    out.position = goal.anchor + swing * back;
    out.look = goal.anchor + swing * (goal.look - goal.anchor);
    return out;
}

ChaseTuning chasePreset(ChasePreset preset) {
    ChaseTuning t;
    switch (preset) {
    case ChasePreset::DrivingBus:
        // A 10 m bus: the camera well over its roof, looking over it down the street, so what
        // the bus shoots at ahead is not hidden behind its own back.
        t.style = ChaseStyle::Drive;
        t.distanceMetres = 14.0f;
        t.heightMetres = 6.5f;
        t.anchorHeightMetres = 3.2f;
        t.lookAheadSeconds = 0.4f;
        t.lookAheadMaxMetres = 8.0f;
        t.positionSmoothSeconds = 0.12f;
        t.lookSmoothSeconds = 0.08f;
        break;
    case ChasePreset::FlyingBus:
        t.style = ChaseStyle::Fly;
        t.distanceMetres = 20.0f;
        t.heightMetres = 6.0f;
        t.anchorHeightMetres = 1.5f;
        t.lookAheadSeconds = 0.5f;
        t.lookAheadMaxMetres = 15.0f;
        t.rollFollow = 0.3f;
        t.positionSmoothSeconds = 0.15f;
        t.lookSmoothSeconds = 0.1f;
        break;
    case ChasePreset::Robot:
        // Its head is near 6 m: the camera sits at shoulder height, off to the right.
        t.style = ChaseStyle::Shoulder;
        t.distanceMetres = 7.5f;
        t.heightMetres = 5.8f;
        t.anchorHeightMetres = 4.8f;
        t.shoulderMetres = 2.0f;
        t.lookAheadMaxMetres = 30.0f;
        t.pitchDeg = 8.0f;
        t.positionSmoothSeconds = 0.05f;
        t.lookSmoothSeconds = 0.03f;
        break;
    }
    return t;
}

}
