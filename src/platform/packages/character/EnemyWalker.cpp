#include "platform/packages/character/EnemyWalker.h"

#include "platform/core/Engine.h"
#include "platform/packages/character/CharacterMotor.h"
#include "platform/physics/PhysicsWorld.h"

namespace trelm {
namespace {

constexpr float kFacingShare = 0.05f;  // a stick this light turns it without walking it anywhere
constexpr float kChestMetres = 3.0f;   // height of the line it looks along
constexpr float kReachedMetres = 4.0f; // a waypoint this near is reached
constexpr float kFloorNormal = 0.7f;   // a surface facing up this much is ground, not a wall

float flat(Vec3 v) { return glm::length(Vec2(v.x, v.z)); }

}

void EnemyWalker::declare(Declare<EnemyWalker>& d) {
    d.field("targetTag", &EnemyWalker::targetTag);
    d.value("tuning", &EnemyWalker::tuning_);
    d.value("waypoints", &EnemyWalker::waypoints);
    d.field("lookEverySeconds", &EnemyWalker::lookEverySeconds);
}

void EnemyWalker::holdStill(bool held) {
    setEnabled(!held);
    if (!held) return;
    if (auto* motor = gameObject().getComponent<CharacterMotor>()) motor->setMoveDirection(Vec3(0.0f));
}

void EnemyWalker::start() {
    motor_ = &gameObject().requireComponent<CharacterMotor>();
    // Left on, the motor's own update would overwrite this direction with the stick axes.
    motor_->readsInput = false;
}

void EnemyWalker::update() {
    if (!motor_ || motor_->dead()) return;
    const WalkerTuning& k = tuning();
    const GameObject* target = engine().findWithTag(targetTag).get();
    if (!target) {
        motor_->setMoveDirection(Vec3(0.0f));
        return;
    }
    Vec3 to = target->transform().position() - gameObject().transform().position();
    to.y = 0.0f;
    const float distance = glm::length(to);
    if (distance < 1e-3f || distance > k.sightMetres) {
        motor_->setMoveDirection(Vec3(0.0f));
        return;
    }
    const Vec3 way = to / distance;
    if (distance > k.keepMetres) {
        lookForAWay(target->transform().position());
        if (detour_ >= 0) {
            Vec3 toPoint = waypoints[static_cast<std::size_t>(detour_)] - gameObject().transform().position();
            toPoint.y = 0.0f;
            if (glm::length(toPoint) > 1e-3f) {
                motor_->setMoveDirection(glm::normalize(toPoint), k.runs);
                return;
            }
        }
        motor_->setMoveDirection(way, k.runs);
    }
    else if (distance < k.backOffMetres) motor_->setMoveDirection(-way * 0.6f);
    else motor_->setMoveDirection(way * kFacingShare);
}

}

namespace trelm {

bool EnemyWalker::clear(Vec3 from, Vec3 to) const {
    const Vec3 lift(0, kChestMetres, 0);
    from += lift;
    to += lift;
    const float far = glm::length(to - from);
    if (far < 1e-3f) return true;
    // Only still, upright things block the way: bodies move off, and the ground is walked on.
    for (const RaycastHit& hit : engine().service<PhysicsWorld>().raycastAll(from, (to - from) / far, far, QueryTriggers::Ignore))
        if (!hit.rigidbody && hit.normal.y < kFloorNormal) return false;
    return true;
}

void EnemyWalker::lookForAWay(Vec3 target) {
    if (waypoints.empty()) return;
    const Vec3 at = gameObject().transform().position();
    if (detour_ >= 0 && flat(waypoints[static_cast<std::size_t>(detour_)] - at) < kReachedMetres) {
        lastReached_ = detour_;
        nextLook_ = 0.0;
    }
    const double now = time().time();
    if (now < nextLook_) return;
    nextLook_ = now + lookEverySeconds;
    if (clear(at, target)) {
        detour_ = -1;
        lastReached_ = -1;
        return;
    }
    // The waypoint in sight that makes the shortest walk to the target; not the one it stands
    // on, nor the last one it reached (going back there would only turn it round and round).
    int best = -1;
    float bestWalk = 1e30f;
    for (std::size_t i = 0; i < waypoints.size(); ++i) {
        const Vec3 p = waypoints[i];
        const float walk = flat(p - at) + flat(target - p);
        if (static_cast<int>(i) == lastReached_ || flat(p - at) < kReachedMetres || walk >= bestWalk || !clear(at, p)) continue;
        best = static_cast<int>(i);
        bestWalk = walk;
    }
    detour_ = best;
}

}
