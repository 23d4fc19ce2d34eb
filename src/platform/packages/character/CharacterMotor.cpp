#include "platform/packages/character/CharacterMotor.h"

#include <optional>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/packages/character/CharacterHealth.h"
#include "platform/packages/character/CharacterMath.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace trelm {
namespace {

constexpr float kSkin = 0.05f;       // how close counts as touching the ground
constexpr float kMoving = 0.05f;     // slower than this (m/s) counts as standing
// Rays onto long boxes (a street, a pavement) miss the top by up to a few centimetres, so a rise
// smaller than this is left to the contacts, and only a real step lifts the capsule.
constexpr float kStepRise = 0.06f;
constexpr float kJumpGrace = 0.2f;   // seconds a jump ignores the ground it leaves

}

void CharacterMotor::declare(Declare<CharacterMotor>& d) {
    d.field("walkSpeed", &CharacterMotor::walkSpeed);
    d.field("runSpeed", &CharacterMotor::runSpeed);
    d.field("turnSpeed", &CharacterMotor::turnSpeed);
    d.field("acceleration", &CharacterMotor::acceleration);
    d.field("airControl", &CharacterMotor::airControl);
    d.field("jumpHeight", &CharacterMotor::jumpHeight);
    d.field("stepHeight", &CharacterMotor::stepHeight);
    d.field("maxSlope", &CharacterMotor::maxSlope);
    d.field("readsInput", &CharacterMotor::readsInput);
    d.field("view", &CharacterMotor::view);
    d.field("horizontalAxis", &CharacterMotor::horizontalAxis);
    d.field("verticalAxis", &CharacterMotor::verticalAxis);
    d.field("runButton", &CharacterMotor::runButton);
    d.field("jumpButton", &CharacterMotor::jumpButton);
    d.op("Jump", &CharacterMotor::Jump);
    d.op("Die", &CharacterMotor::Die);
}

void CharacterMotor::awake() {
    body_ = &gameObject().requireComponent<Rigidbody>();
    capsule_ = &gameObject().requireComponent<CapsuleCollider>();
}

void CharacterMotor::onEnable() {
    wish_ = Vec3(0.0f);
    jump_ = false;
    grounded_ = false;
    heading_ = character::headingOf(gameObject().transform().forward());
    if (dead_ || !body_ || !capsule_) return;
    body_->setUseGravity(false);
    body_->setFreezeRotation(true);
    capsule_->setFriction(0.0f);
}

void CharacterMotor::setMoveInput(Vec2 axes, bool run) {
    const Vec3 forward = view ? view->transform().forward() : Vec3(0, 0, 1);
    setMoveDirection(character::moveDirection(axes, forward), run);
}

void CharacterMotor::setMoveDirection(Vec3 world, bool run) {
    Vec3 flat(world.x, 0.0f, world.z);
    const float len = glm::length(flat);
    if (len > 1.0f) flat /= len;
    wish_ = dead_ ? Vec3(0.0f) : flat;
    run_ = run;
}

void CharacterMotor::Jump() {
    if (!dead_) jump_ = true;
}

void CharacterMotor::update() {
    if (!readsInput || dead_) return;
    const Input& in = engine().service<Input>();
    setMoveInput(Vec2(in.getAxis(horizontalAxis), in.getAxis(verticalAxis)), in.getButton(runButton));
    // Read per frame and kept for the next fixed step: a frame may have none.
    if (in.getButtonDown(jumpButton)) jump_ = true;
}

float CharacterMotor::gravity() const { return -engine().service<PhysicsWorld>().gravity().y; }

CharacterMotor::Ground CharacterMotor::probeGround(Vec3 bottom, float radius, Vec3 lead) const {
    PhysicsWorld& world = engine().service<PhysicsWorld>();
    const float foot = bottom.y - radius;
    const float top = foot + stepHeight + kSkin;
    const float reach = top - foot + stepHeight + kSkin;
    const auto cast = [&](Vec3 at) -> std::optional<RaycastHit> {
        for (const RaycastHit& h : world.raycastAll(Vec3(at.x, top, at.z), Vec3(0, -1, 0), reach, QueryTriggers::Ignore))
            if (h.rigidbody != body_ && h.collider != capsule_) return h;
        return std::nullopt;
    };
    Ground g;
    const auto under = cast(bottom);
    if (under && character::walkable(under->normal, maxSlope)) {
        g.found = true;
        g.normal = under->normal;
        g.height = under->point.y + character::restingLift(radius, under->normal);
    }
    if (glm::length(lead) < 0.5f) return g;
    // Just past the capsule's edge in the way it goes: a walkable top standing above the slope
    // underfoot is a step, so rise onto it before the capsule runs into its face.
    const Vec3 ahead = bottom + lead * (radius + kSkin);
    const auto step = cast(ahead);
    if (!step || !character::walkable(step->normal, maxSlope) || step->point.y > foot + stepHeight + 1e-3f) return g;
    float slopeThere = foot;
    if (under && g.found) {
        const Vec3 n = g.normal;
        const Vec3 d = ahead - under->point;
        slopeThere = under->point.y - (n.x * d.x + n.z * d.z) / n.y;
    }
    if (g.found && step->point.y <= slopeThere + kStepRise) return g;
    if (!g.found || step->point.y > g.height) {
        g.found = true;
        g.height = step->point.y;
        if (!under || !character::walkable(under->normal, maxSlope)) g.normal = step->normal;
    }
    return g;
}

void CharacterMotor::fixedUpdate() {
    if (dead_ || !body_ || !capsule_) return;
    const float dt = time().deltaTime();
    if (dt <= 0.0f) return;
    Transform& t = gameObject().transform();
    const Vec3 scale = glm::abs(t.lossyScale());
    const float radius = capsule_->radius() * glm::max(scale.x, scale.z);
    const float half = glm::max(capsule_->height() * 0.5f * scale.y, radius);
    const Vec3 centre = t.transformPoint(capsule_->center());
    const Vec3 bottom = centre - Vec3(0.0f, half - radius, 0.0f);  // centre of the lower cap
    const float foot = bottom.y - radius;

    Vec3 v = body_->velocity();
    Vec3 flat(v.x, 0.0f, v.z);
    const Vec3 target = wish_ * (run_ ? runSpeed : walkSpeed);
    Vec3 lead(0.0f);
    if (glm::length(target) > kMoving) lead = glm::normalize(target);
    else if (glm::length(flat) > kMoving) lead = glm::normalize(flat);

    rising_ = glm::max(0.0f, rising_ - dt);
    const Ground g = probeGround(bottom, radius, lead);
    // Standing, it follows the ground down a step; falling, it lands on what it reaches this step.
    const float below = grounded_ ? stepHeight + kSkin : kSkin + glm::max(0.0f, -v.y) * dt;
    const bool onGround = rising_ <= 0.0f && g.found && g.height >= foot - below;
    const bool jumping = onGround && jump_;
    jump_ = false;

    if (onGround && !jumping) {
        flat = character::approach(flat, target, acceleration * dt);
        const Vec3 slope = character::alongGround(flat, g.normal);
        const float gap = g.height - foot;
        const float limit = (stepHeight + kSkin) / dt;
        if (gap > kStepRise) {
            // Up a step within this one fixed step.
            v = slope + Vec3(0.0f, glm::min(gap / dt, limit), 0.0f);
        } else {
            // Pressed into the ground along its normal, at least as hard as one step of gravity
            // and enough to come down a kerb: the contact holds it exactly on the surface,
            // which no ray can do as well.
            const float press = glm::clamp(-gap / dt, gravity() * dt, limit);
            v = slope - g.normal * (press / glm::max(g.normal.y, 0.5f));
        }
        grounded_ = true;
        groundNormal_ = g.normal;
    } else if (jumping) {
        flat = character::approach(flat, target, acceleration * dt);
        v = Vec3(flat.x, character::jumpSpeed(jumpHeight, gravity()), flat.z);
        rising_ = kJumpGrace;
        grounded_ = false;
    } else {
        flat = character::approach(flat, target, acceleration * airControl * dt);
        v = Vec3(flat.x, v.y - gravity() * dt, flat.z);
        grounded_ = false;
    }
    body_->setVelocity(v);

    if (glm::length(target) > kMoving) {
        const float h = character::turnToward(heading_, character::headingOf(target), turnSpeed * dt);
        if (h != heading_) {
            heading_ = h;
            t.setRotation(quatFromEuler(Vec3(0.0f, heading_, 0.0f)));
        }
    }
}

void CharacterMotor::Die() {
    if (dead_) return;
    dead_ = true;
    wish_ = Vec3(0.0f);
    jump_ = false;
    if (body_ && capsule_) {
        // It goes limp: real gravity, free to tip, and enough grip not to slide away.
        const Vec3 v = body_->velocity();
        body_->setUseGravity(true);
        body_->setFreezeRotation(false);
        body_->setAngularDrag(2.0f);
        body_->setVelocity(Vec3(0.0f, glm::min(v.y, 0.0f), 0.0f));
        body_->setAngularVelocity(gameObject().transform().right() * 1.5f);  // falls forward
        capsule_->setFriction(0.8f);
    }
    if (auto* health = gameObject().getComponent<CharacterHealth>()) health->NotifyDeath();
}

}
