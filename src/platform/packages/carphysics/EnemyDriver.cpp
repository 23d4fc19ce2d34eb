#include "platform/packages/carphysics/EnemyDriver.h"

#include "platform/core/Engine.h"
#include "platform/packages/carphysics/CarController.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace trelm {
namespace {

constexpr float kFullLockDegrees = 30.0f;
constexpr float kStuckKmh = 4.0f;

}

void EnemyDriver::declare(Declare<EnemyDriver>& d) {
    d.field("targetTag", &EnemyDriver::targetTag);
    d.value("tuning", &EnemyDriver::tuning_);
    d.value("patrol", &EnemyDriver::patrol);
    d.field("reachedMetres", &EnemyDriver::reachedMetres);
    d.field("stuckSeconds", &EnemyDriver::stuckSeconds);
    d.field("reverseSeconds", &EnemyDriver::reverseSeconds);
    d.field("backOffSeconds", &EnemyDriver::backOffSeconds);
}

void EnemyDriver::holdStill(bool held) {
    setEnabled(!held);
    if (!held) return;
    if (auto* car = gameObject().getComponent<CarController>()) {
        car->setThrottle(0);
        car->setBrake(1);
    }
}

void EnemyDriver::start() {
    car_ = &gameObject().requireComponent<CarController>();
    car_->useAxes = false;
    // Start from the nearest point of the route.
    const Vec3 at = gameObject().transform().position();
    float best = 1e30f;
    for (std::size_t i = 0; i < patrol.size(); ++i)
        if (const float d = glm::length(patrol[i] - at); d < best) best = d, nextPoint_ = i;
}

void EnemyDriver::update() {
    if (!car_) return;
    const float dt = time().deltaTime();
    const DriverTuning& k = tuning();
    const Vec3 at = gameObject().transform().position();
    const GameObject* target = engine().findWithTag(targetTag).get();
    chasing_ = target && glm::length(target->transform().position() - at) < k.chaseRange;

    if (reverseLeft_ > 0.0f) {
        reverseLeft_ -= dt;
        car_->setBrake(0.0f);
        car_->setThrottle(-1.0f);
        car_->setSteer(reverseSteer_);
        return;
    }
    if (chasing_) {
        driveToward(target->transform().position(), k.chaseKmh);
    } else if (!patrol.empty()) {
        if (glm::length(patrol[nextPoint_] - at) < reachedMetres) nextPoint_ = (nextPoint_ + 1) % patrol.size();
        driveToward(patrol[nextPoint_], k.patrolKmh);
    } else {
        car_->setThrottle(0.0f);
        car_->setBrake(1.0f);
        slowFor_ = 0.0f;
        return;
    }
    // Meaning to go but not going: something is in the way.
    slowFor_ = car_->currentSpeedKmh() < kStuckKmh ? slowFor_ + dt : 0.0f;
    if (slowFor_ >= stuckSeconds) {
        slowFor_ = 0.0f;
        reverseLeft_ = reverseSeconds;
        reverseSteer_ = car_->steer() >= 0.0f ? -1.0f : 1.0f;
    }
}

void EnemyDriver::onCollisionEnter(const Collision& collision) {
    const GameObject* other = collision.rigidbody ? &collision.rigidbody->gameObject() : collision.gameObject;
    if (!other || !other->compareTag(targetTag)) return;
    reverseLeft_ = backOffSeconds;
    reverseSteer_ = 0.0f;
    slowFor_ = 0.0f;
}

void EnemyDriver::driveToward(Vec3 goal, float kmh) {
    const Transform& t = gameObject().transform();
    const float steer = steerToward(t.forward(), goal - t.position(), kFullLockDegrees);
    car_->setSteer(steer);
    // Slower into sharp turns, and off the pedal above the speed it holds.
    const float wanted = kmh * (1.0f - 0.5f * glm::abs(steer));
    const float speed = car_->forwardSpeedKmh();
    car_->setBrake(speed > wanted + 15.0f ? 0.5f : 0.0f);
    car_->setThrottle(speed < wanted ? 1.0f : 0.0f);
}

}
