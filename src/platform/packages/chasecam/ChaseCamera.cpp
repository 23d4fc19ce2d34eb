#include "platform/packages/chasecam/ChaseCamera.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/Actions.h"
#include "platform/input/Input.h"
#include "platform/input/PointerLock.h"
#include "platform/packages/chasecam/CameraClearance.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace trelm {

void ChaseCamera::declare(Declare<ChaseCamera>& d) {
    d.field("target", &ChaseCamera::target);
    d.field("ignoreMovingBodies", &ChaseCamera::ignoreMovingBodies);
    d.field("invertPitch", &ChaseCamera::invertPitch);
    d.field("style", &ChaseCamera::style);
    d.field("distanceMetres", &ChaseCamera::distanceMetres);
    d.field("heightMetres", &ChaseCamera::heightMetres);
    d.field("anchorHeightMetres", &ChaseCamera::anchorHeightMetres);
    d.field("shoulderMetres", &ChaseCamera::shoulderMetres);
    d.field("lookAheadSeconds", &ChaseCamera::lookAheadSeconds);
    d.field("lookAheadMaxMetres", &ChaseCamera::lookAheadMaxMetres);
    d.field("rollFollow", &ChaseCamera::rollFollow);
    d.field("positionSmoothSeconds", &ChaseCamera::positionSmoothSeconds);
    d.field("lookSmoothSeconds", &ChaseCamera::lookSmoothSeconds);
    d.field("pitchDeg", &ChaseCamera::pitchDeg);
    d.field("pitchMinDeg", &ChaseCamera::pitchMinDeg);
    d.field("pitchMaxDeg", &ChaseCamera::pitchMaxDeg);
    d.field("mouseDegreesPerUnit", &ChaseCamera::mouseDegreesPerUnit);
    d.field("stickDegreesPerSecond", &ChaseCamera::stickDegreesPerSecond);
    d.field("lookYawMaxDeg", &ChaseCamera::lookYawMaxDeg);
    d.field("lookPitchMinDeg", &ChaseCamera::lookPitchMinDeg);
    d.field("lookPitchMaxDeg", &ChaseCamera::lookPitchMaxDeg);
    d.field("lookHoldSeconds", &ChaseCamera::lookHoldSeconds);
    d.field("lookReturnSeconds", &ChaseCamera::lookReturnSeconds);
    d.field("collisionRadiusMetres", &ChaseCamera::collisionRadiusMetres);
    // Where the player has turned it, for scenario checks and a clone that carries on.
    d.field("orbitYawDeg", &ChaseCamera::yaw_);
    d.field("orbitPitchDeg", &ChaseCamera::pitch_);
    d.field("lookYawDeg", &ChaseCamera::lookYaw_);
    d.field("lookPitchDeg", &ChaseCamera::lookPitch_);
    d.field("returnSmoothSeconds", &ChaseCamera::returnSmoothSeconds);
}

void ChaseCamera::usePreset(ChasePreset preset) {
    // Assigns through the tuning base, so the orbit angles and spring states stay as they are.
    static_cast<ChaseTuning&>(*this) = chasePreset(preset);
    reorient_ = true;
}

void ChaseCamera::setOrbit(float yawDeg, float pitchDeg) {
    yaw_ = yawDeg;
    pitch_ = glm::clamp(pitchDeg, pitchMinDeg, pitchMaxDeg);
    // Cancels a pending reset, which would otherwise overwrite these angles. Call this after
    // usePreset or enabling, since both ask for one.
    reorient_ = false;
}

void ChaseCamera::onEnable() {
    pendingLook_ = Vec2(0.0f);
    snap_ = true;
    reorient_ = true;
}

void ChaseCamera::turn() {
    const Input& in = engine().service<Input>();
    const PointerLock* lock = engine().findService<PointerLock>();
    const float x = in.getAxis(Actions::MouseX), y = in.getAxis(Actions::MouseY) * (invertPitch ? -1.0f : 1.0f);
    const float sign = invertPitch ? -1.0f : 1.0f;
    yaw_ += pendingLook_.x * mouseDegreesPerUnit;
    pitch_ -= pendingLook_.y * sign * mouseDegreesPerUnit;
    if (lock && lock->locked()) {
        // A held pointer reports how far the mouse moved this frame.
        yaw_ += x * mouseDegreesPerUnit;
        pitch_ -= y * mouseDegreesPerUnit;
    } else if (in.mouseDelta() == Vec2(0.0f)) {
        // A free pointer moving over the screen is not a look; with it still, what the axes hold
        // comes from the right stick, a rate.
        const float dt = time().deltaTime();
        yaw_ += x * stickDegreesPerSecond * dt;
        pitch_ -= y * stickDegreesPerSecond * dt;
    }
    pitch_ = glm::clamp(pitch_, pitchMinDeg, pitchMaxDeg);
}

void ChaseCamera::lookAroundStep(float dt) {
    const Input& in = engine().service<Input>();
    const PointerLock* lock = engine().findService<PointerLock>();
    const bool mouse = lock && lock->locked() && in.mouseDelta() != Vec2(0.0f);
    if (mouse || pendingLook_ != Vec2(0.0f)) {
        Vec2 units = pendingLook_;
        if (mouse) units += Vec2(in.getAxis(Actions::MouseX), in.getAxis(Actions::MouseY));
        const float y = units.y * (invertPitch ? -1.0f : 1.0f);
        lookYaw_ = glm::clamp(lookYaw_ + units.x * mouseDegreesPerUnit, -lookYawMaxDeg, lookYawMaxDeg);
        lookPitch_ = glm::clamp(lookPitch_ - y * mouseDegreesPerUnit, lookPitchMinDeg, lookPitchMaxDeg);
        sinceLook_ = 0.0f;
        return;
    }
    sinceLook_ += dt;
    if (sinceLook_ < lookHoldSeconds || dt <= 0.0f) return;
    // Back behind the body, so a look around never leaves the driver steering blind.
    const float k = lookReturnSeconds > 0.0f ? 1.0f - std::exp(-dt / lookReturnSeconds) : 1.0f;
    lookYaw_ -= lookYaw_ * k;
    lookPitch_ -= lookPitch_ * k;
    if (std::abs(lookYaw_) < 0.01f && std::abs(lookPitch_) < 0.01f) lookYaw_ = lookPitch_ = 0.0f;
}

ChaseSubject ChaseCamera::subject(float dt) {
    const GameObject& body = *target;
    ChaseSubject s;
    s.position = body.transform().position();
    s.rotation = body.transform().rotation();
    // Without a Rigidbody the velocity comes from the move since the last frame. On a cut
    // lastBody_ may be long out of date, so none is derived from it.
    if (const Rigidbody* rb = body.getComponent<Rigidbody>()) s.velocity = rb->velocity();
    else if (!snap_ && dt > 0.0f) s.velocity = (s.position - lastBody_) / dt;
    lastBody_ = s.position;
    return s;
}

void ChaseCamera::lateUpdate() {
    // A body that died (wrecked and removed) leaves the camera where it was, looking on; a
    // target never given is still a content error.
    if (!target && hadTarget_) return;
    if (target) hadTarget_ = true;
    const float dt = time().deltaTime();
    if (reorient_) {
        yaw_ = headingDeg(target->transform().forward());
        pitch_ = glm::clamp(pitchDeg, pitchMinDeg, pitchMaxDeg);
        reorient_ = false;
    }
    if (style == ChaseStyle::Shoulder) turn();
    if (style == ChaseStyle::Drive) lookAroundStep(dt);
    pendingLook_ = Vec2(0.0f);  // other styles have no look; a finger's drag is spent either way
    const ChaseSubject body = subject(dt);
    ChaseGoal goal = chaseGoal(*this, body, yaw_, pitch_);
    if (style == ChaseStyle::Drive) goal = lookAround(goal, lookYaw_, lookPitch_);

    // The springs work in offsets from the body, so the camera keeps step with the body's own
    // moves (which come in physics steps, not frames) and glides only as the goal swings round
    // it: a turn, a climb, a change of look.
    const Vec3 offset = goal.position - body.position, lookOffset = goal.look - body.position;
    if (snap_) {
        settle(position_, offset);
        settle(look_, lookOffset);
        settle(up_, goal.up);
    } else if (dt > 0.0f) {
        stepSpring(position_, offset, (offset - lastGoal_) / dt, positionSmoothSeconds, dt);
        stepSpring(look_, lookOffset, (lookOffset - lastLook_) / dt, lookSmoothSeconds, dt);
        stepSpring(up_, goal.up, (goal.up - lastUp_) / dt, lookSmoothSeconds, dt);
    }
    lastGoal_ = offset;
    lastLook_ = lookOffset;
    lastUp_ = goal.up;
    const Vec3 wantedAt = body.position + position_.value, lookAt = body.position + look_.value;

    const Vec3 span = wantedAt - goal.anchor;
    const float wanted = glm::length(span);
    ClearanceQuery q;
    q.from = goal.anchor;
    q.to = wantedAt;
    q.radiusMetres = collisionRadiusMetres;
    q.ignore = target.get();
    q.ignoreMovingBodies = ignoreMovingBodies;
    const float clear = clearDistance(engine().service<PhysicsWorld>(), q);
    constexpr float kSlack = 1e-3f;
    if (clear < wanted - kSlack) {
        // In at once, so no frame shows the inside of a wall; out again gently.
        if (snap_ || !pulledIn_ || clear < reach_.value) settle(reach_, clear);
        else stepSpring(reach_, clear, 0.0f, returnSmoothSeconds, dt);
        pulledIn_ = true;
    } else if (pulledIn_ && !snap_) {
        stepSpring(reach_, wanted, 0.0f, returnSmoothSeconds, dt);
        pulledIn_ = reach_.value < wanted - kSlack;
    } else {
        pulledIn_ = false;  // a cut lands out in the open at once
    }
    snap_ = false;

    const float distance = pulledIn_ ? glm::clamp(reach_.value, 0.0f, clear) : wanted;
    Transform& t = gameObject().transform();
    t.setPosition(wanted > kSlack ? goal.anchor + span * (distance / wanted) : wantedAt);
    const Vec3 up = glm::length(up_.value) > 1e-4f ? glm::normalize(up_.value) : Vec3(0, 1, 0);
    t.lookAt(lookAt, up);
}

}
