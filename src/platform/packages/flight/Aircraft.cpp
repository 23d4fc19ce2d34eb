#include "platform/packages/flight/Aircraft.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/packages/flight/FlightMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace trelm {
namespace {

constexpr float kTouch = 0.05f;       // metres of clearance that still count as sitting on the ground
constexpr float kGlideDegrees = 3.0f;  // the shallowest dive allowed near a floor, so it gets down

}

void Aircraft::declare(Declare<Aircraft>& d) {
    d.field("simpleControl", &Aircraft::simpleControl);
    d.field("directVelocity", &Aircraft::directVelocity);
    d.field("forwardSpeed", &Aircraft::forwardSpeed);
    d.field("minSpeed", &Aircraft::minSpeed);
    d.field("maxSpeed", &Aircraft::maxSpeed);
    d.field("acceleration", &Aircraft::acceleration);
    d.field("yawSpeed", &Aircraft::yawSpeed);
    d.field("maxBank", &Aircraft::maxBank);
    d.field("maxPitch", &Aircraft::maxPitch);
    d.field("rollRate", &Aircraft::rollRate);
    d.field("pitchRate", &Aircraft::pitchRate);
    d.field("speedRate", &Aircraft::speedRate);
    d.field("alignDistance", &Aircraft::alignDistance);
    d.field("liftSpeed", &Aircraft::liftSpeed);
    d.field("floorMargin", &Aircraft::floorMargin);
    d.field("minAltitude", &Aircraft::minAltitude);
    d.op("Turn", &Aircraft::Turn);
    d.op("Throttle", &Aircraft::Throttle);
}

void Aircraft::awake() { body_ = &gameObject().requireComponent<Rigidbody>(); }

void Aircraft::onEnable() {
    readAttitude();
    stick_ = Vec2(0.0f);
    pendingTurn_ = 0.0f;
    turnSum_ = 0.0f;
    sink_ = 0.0f;
    room_ = 1e9f;
    onGround_ = false;
    landed_ = false;
    speed_ = glm::clamp(speed_, minSpeed, glm::max(minSpeed, maxSpeed));
    if (!body_) return;
    body_->setUseGravity(false);
    body_->setFreezeRotation(true);
    // It comes into the air flying (a bus lifting off), not falling from rest.
    body_->setVelocity(gameObject().transform().forward() * targetSpeed());
}

void Aircraft::readAttitude() {
    written_ = gameObject().transform().rotation();
    const Vec3 a = flight::attitudeOf(written_);
    heading_ = a.x;
    pitch_ = a.y;
    bank_ = a.z;
}

float Aircraft::underside() const {
    float lowest = gameObject().transform().position().y;
    bool any = false;
    for (const Collider* c : gameObject().getComponentsInChildren<Collider>()) {
        if (c->isTrigger() || c->attachedRigidbody() != body_) continue;
        const float y = c->bounds().min().y;
        lowest = any ? glm::min(lowest, y) : y;
        any = true;
    }
    return lowest;
}

float Aircraft::gravity() const { return -engine().service<PhysicsWorld>().gravity().y; }

void Aircraft::setStick(Vec2 stick) { stick_ = glm::clamp(stick, Vec2(-1.0f), Vec2(1.0f)); }

void Aircraft::Turn(float value) {
    const std::uint64_t frame = time().frameCount();
    if (frame != turnFrame_) {
        turnFrame_ = frame;
        turnSum_ = 0.0f;
    }
    turnSum_ += value;
    pendingTurn_ += flight::turnDegrees(value, yawSpeed, time().deltaTime());
}

void Aircraft::Throttle(float value) {
    speed_ = flight::throttleSpeed(speed_, value, acceleration, time().deltaTime(), minSpeed, maxSpeed);
}

void Aircraft::fixedUpdate() {
    if (!body_) return;
    const float dt = time().deltaTime();
    if (dt <= 0.0f) return;
    Transform& t = gameObject().transform();
    // Someone else turned it (a respawn, a mode switch): fly on from there.
    if (glm::abs(glm::dot(t.rotation(), written_)) < 0.99999f) readAttitude();
    const float g = gravity();

    // Fixed steps run before the frame's scripts, so the latest turn inputs are last frame's.
    const bool turnedLately = turnFrame_ + 1 >= time().frameCount();
    const float lean = turnedLately ? glm::clamp(turnSum_, -1.0f, 1.0f) : 0.0f;
    const float bankTarget = (simpleControl ? lean : stick_.x) * maxBank;
    float pitchTarget = stick_.y * maxPitch;
    if (landed_) {
        pitchTarget = glm::max(pitchTarget, 0.0f);
    } else {
        // Close over a floor the nose may point down less and less, to a glide that still lands.
        const float nearFloor = floorMargin > 0.0f ? glm::clamp(room_ / floorMargin, 0.0f, 1.0f) : 1.0f;
        pitchTarget = glm::max(pitchTarget, -glm::max(maxPitch * nearFloor, glm::min(kGlideDegrees, maxPitch)));
    }
    bank_ = flight::ease(bank_, bankTarget, rollRate, dt);
    pitch_ = flight::ease(pitch_, pitchTarget, pitchRate, dt);

    const float cruise = targetSpeed();
    float turn = pendingTurn_;
    pendingTurn_ = 0.0f;
    if (!simpleControl) turn += flight::bankTurnRate(bank_, cruise, g, minSpeed) * dt;
    heading_ = flight::wrap180(heading_ + turn);

    const Quat q = flight::attitude(heading_, pitch_, bank_);
    t.setRotation(q);
    written_ = t.rotation();
    const Vec3 nose = q * Vec3(0, 0, 1);
    const Vec3 up = q * Vec3(0, 1, 0);

    Vec3 v = body_->velocity();
    if (directVelocity) {
        const float lift = flight::liftShare(cruise, liftSpeed);
        sink_ = lift >= 1.0f ? 0.0f : sink_ + g * (1.0f - lift) * dt;
        v = nose * cruise - Vec3(0.0f, sink_, 0.0f);
    } else {
        const float along = glm::dot(v, nose);
        const float speed = flight::ease(along, cruise, speedRate, dt);
        // The air swings the path onto the nose, faster the faster it flies.
        const Vec3 across = (v - nose * along) * std::exp(-glm::max(speed, 0.0f) / glm::max(alignDistance, 0.1f) * dt);
        v = nose * speed + across;
        v += (up * (g * flight::liftShare(speed, liftSpeed)) - Vec3(0.0f, g, 0.0f)) * dt;
    }

    // Its underside never goes below what lies underneath: it lands rather than sinks in.
    PhysicsWorld& world = engine().service<PhysicsWorld>();
    const Vec3 origin = t.position();
    const float bottom = underside();
    const float reach = glm::max(origin.y - bottom, 0.0f) + glm::max(floorMargin, -v.y * dt) + 1.0f;
    room_ = 1e9f;
    for (const RaycastHit& h : world.raycastAll(origin, Vec3(0, -1, 0), reach, QueryTriggers::Ignore)) {
        if (h.rigidbody == body_) continue;
        room_ = glm::max(bottom - h.point.y, 0.0f);
        break;
    }
    onGround_ = room_ <= kTouch;
    if (onGround_) landed_ = true;
    if (stick_.y > 0.0f || room_ > floorMargin) landed_ = false;  // pulled up, or the floor ended
    // Down on the floor it settles onto it; in the air it may come down at most onto it.
    v.y = landed_ ? glm::min(v.y, 0.0f) : v.y;
    v.y = glm::max(v.y, -room_ / dt);
    if (landed_) v.y = glm::min(v.y, -room_ / dt);
    // Below its floor height it may only climb, and it never sinks past it within a step.
    if (minAltitude > std::numeric_limits<float>::lowest()) v.y = glm::max(v.y, (minAltitude - origin.y) / dt);
    body_->setVelocity(v);
}

}
