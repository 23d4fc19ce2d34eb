/*
 * Keeps wheel settings and driver inputs in two parallel vectors and mirrors them into a Bullet
 * VehicleAction that exists while the body can be simulated. Setters just record values and raise
 * flags. beforeStep acts on those flags: it drops, builds or adjusts the action, copies the inputs
 * in, wakes the body if needed and pushes; afterStep then has the action place its wheels. Getters
 * read the action's per-wheel state once it has stepped, and until then answer with a default or
 * the rest pose.
 */
#include "platform/physics/RaycastVehicle.h"

#include <cmath>
#include <string>

#include "platform/core/ContentError.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/BodyEntry.h"
#include "platform/physics/BulletSpace.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/VehicleAction.h"

namespace trelm {
namespace {

constexpr float kMaxSteerRad = 1.5533430f;  // 89 degrees: past that the wheel would face sideways

// Turns NaN and infinity into 0, so a bad number means no force or straight wheels instead of
// spreading into the body's velocity.
float finite(float v) { return std::isfinite(v) ? v : 0.0f; }

}

struct RaycastVehicle::Sim {
    PhysicsWorld* world = nullptr;   // while enabled
    // Null while the wheels are idle; the getters treat that the same as an action that has not
    // stepped yet.
    std::unique_ptr<VehicleAction> action;
    int bodyId = 0;                  // the body entry the action was built on
    // The centre of mass the connection points were last measured from.
    btVector3 centerOfMass{0, 0, 0};
    bool rebuild = false;            // wheels were added or changed
    bool inputsDirty = true;
    bool warned = false;
};

RaycastVehicle::SimSlot::SimSlot() : sim_(std::make_unique<Sim>()) {}
RaycastVehicle::SimSlot::~SimSlot() = default;
// Ignores its source: two components sharing one action would both drive the same chassis.
RaycastVehicle::SimSlot::SimSlot(const SimSlot&) : sim_(std::make_unique<Sim>()) {}

RaycastVehicle::RaycastVehicle() = default;

// world is still set here only when neither onDisable nor forgetWorld has run, so a vehicle is not
// detached twice or from a world that is gone.
RaycastVehicle::~RaycastVehicle() {
    if (sim_->world) sim_->world->detach(*this);
}

void RaycastVehicle::onEnable() {
    sim_->world = &engine().service<PhysicsWorld>();
    sim_->world->attach(*this);
    // Inputs may have been set before enabling; this makes them wake a sleeping body.
    sim_->inputsDirty = true;
}

void RaycastVehicle::onDisable() {
    if (sim_->world) sim_->world->detach(*this);
    sim_->world = nullptr;
}

// ---------------------------------------------------------------- wheels

int RaycastVehicle::addWheel(const WheelSettings& settings) {
    wheels_.push_back(settings);
    // Grows together with wheels_, so one bounds check covers both vectors.
    inputs_.emplace_back();
    // The next step replaces the whole action, so the spin and contact of the other wheels start
    // over too.
    sim_->rebuild = true;
    return wheelCount() - 1;
}

void RaycastVehicle::setWheel(int wheel, const WheelSettings& settings) {
    (void)inputs(wheel);
    wheels_[static_cast<std::size_t>(wheel)] = settings;
    sim_->rebuild = true;
}

const WheelSettings& RaycastVehicle::wheel(int wheel) const {
    (void)inputs(wheel);
    return wheels_[static_cast<std::size_t>(wheel)];
}

// The shared bounds check. Other per-wheel calls run it for the throw alone and drop the result.
// With 4 wheels, index 3 passes and 4 throws.
const RaycastVehicle::Inputs& RaycastVehicle::inputs(int wheel) const {
    if (wheel < 0 || wheel >= wheelCount())
        throw ContentError("wheel " + std::to_string(wheel) + " of '" + gameObject().name() + "' past the end (it has " +
                           std::to_string(wheelCount()) + ")");
    return inputs_[static_cast<std::size_t>(wheel)];
}

RaycastVehicle::Inputs& RaycastVehicle::inputs(int wheel) {
    return const_cast<Inputs&>(static_cast<const RaycastVehicle&>(*this).inputs(wheel));
}

void RaycastVehicle::inputsChanged() { sim_->inputsDirty = true; }

void RaycastVehicle::setEngineForce(int wheel, float newtons) {
    Inputs& in = inputs(wheel);
    const float v = finite(newtons);
    // Sending the same value every frame must not mark the inputs dirty, or a parked car would be
    // woken each step.
    if (v == in.engineN) return;
    in.engineN = v;
    inputsChanged();
}

float RaycastVehicle::engineForce(int wheel) const { return inputs(wheel).engineN; }

void RaycastVehicle::setBrake(int wheel, float newtons) {
    Inputs& in = inputs(wheel);
    const float v = glm::max(finite(newtons), 0.0f);
    if (v == in.brakeN) return;
    in.brakeN = v;
    inputsChanged();
}

float RaycastVehicle::brake(int wheel) const { return inputs(wheel).brakeN; }

void RaycastVehicle::setSteering(int wheel, float degrees) {
    Inputs& in = inputs(wheel);
    // Clamped in radians after conversion: 120 degrees is 2.094 rad, is stored as 1.553, and
    // steering() then reports about 89.
    const float v = glm::clamp(glm::radians(finite(degrees)), -kMaxSteerRad, kMaxSteerRad);
    if (v == in.steerRad) return;
    in.steerRad = v;
    inputsChanged();
}

float RaycastVehicle::steering(int wheel) const { return glm::degrees(inputs(wheel).steerRad); }

// ---------------------------------------------------------------- state

WheelContact RaycastVehicle::contact(int wheel) const {
    (void)inputs(wheel);
    const VehicleAction* a = sim_->action.get();
    if (!a || !a->stepped) return {};
    return a->state[static_cast<std::size_t>(wheel)].contact;
}

int RaycastVehicle::wheelsOnGround() const {
    int n = 0;
    for (int i = 0; i < wheelCount(); ++i) n += contact(i).onGround ? 1 : 0;
    return n;
}

// Wheel centre with the spring at its rest length; callers check the index. A connection point at
// y 0.5 with a rest length of 0.3 gives local y 0.2. The object's scale does not enter.
Vec3 RaycastVehicle::restCentre(int wheel) const {
    const WheelSettings& w = wheels_[static_cast<std::size_t>(wheel)];
    const Transform& t = gameObject().transform();
    return t.position() + t.rotation() * (w.connectionPoint - Vec3(0.0f, w.suspensionRestLength, 0.0f));
}

Vec3 RaycastVehicle::wheelPosition(int wheel) const {
    (void)inputs(wheel);
    const VehicleAction* a = sim_->action.get();
    if (!a || !a->stepped) return restCentre(wheel);
    return toVec3(a->state[static_cast<std::size_t>(wheel)].pose.getOrigin());
}

Quat RaycastVehicle::wheelRotation(int wheel) const {
    const Inputs& in = inputs(wheel);
    const VehicleAction* a = sim_->action.get();
    // Without a stepped action there is no spin to show, so the rest rotation is the body's turned
    // by the steering angle.
    if (!a || !a->stepped) return gameObject().transform().rotation() * glm::angleAxis(in.steerRad, Vec3(0, 1, 0));
    return glm::normalize(toQuat(a->state[static_cast<std::size_t>(wheel)].pose.getRotation()));
}

float RaycastVehicle::wheelSpin(int wheel) const {
    (void)inputs(wheel);
    const VehicleAction* a = sim_->action.get();
    return a && a->stepped ? a->state[static_cast<std::size_t>(wheel)].spin : 0.0f;
}

// Needs just the Rigidbody, so it also answers while the vehicle is disabled.
float RaycastVehicle::forwardSpeed() const {
    const Rigidbody* rb = gameObject().getComponent<Rigidbody>();
    if (!rb) return 0.0f;
    return glm::dot(rb->velocity(), gameObject().transform().forward());
}

// ---------------------------------------------------------------- stepping

void RaycastVehicle::leave() {
    // wheels_ and inputs_ stay, so a later beforeStep can build the same vehicle again.
    Sim& s = *sim_;
    s.action.reset();
}

void RaycastVehicle::forgetWorld() {
    // The action was built on this world's Bullet side, so it goes before the pointer is cleared.
    leave();
    sim_->world = nullptr;
}

void RaycastVehicle::beforeStep(BulletSpace& space, float dt) {
    Sim& s = *sim_;
    Rigidbody* rb = gameObject().getComponent<Rigidbody>();
    BodyEntry* b = rb ? PhysicsWorld::entryOf(*rb) : nullptr;
    if (!rb && !s.warned) {
        log().warning("RaycastVehicle on '" + gameObject().name() + "' has no Rigidbody; its wheels do nothing");
        s.warned = true;
    }
    // A non-null b implies a non-null rb, so isKinematic is reached only with a body.
    if (!b || !b->inSpace || rb->isKinematic() || wheels_.empty()) {
        leave();
        return;
    }
    // A body taken out and made again is a new Bullet body: the action must not outlive its chassis.
    if (s.action && (s.bodyId != b->id || s.rebuild)) leave();
    if (!s.action) {
        s.action = std::make_unique<VehicleAction>(*b->body, space.world(), b->id);
        // Adding in vector order keeps Bullet's wheel index equal to ours. A connection point at y
        // 0.3 with the centre of mass at y 0.1 is handed over as 0.2.
        for (const WheelSettings& w : wheels_) s.action->addWheel(w, toBt(w.connectionPoint) - b->centerOfMass);
        s.bodyId = b->id;
        s.centerOfMass = b->centerOfMass;
        s.rebuild = false;
        s.inputsDirty = true;
    } else if (b->centerOfMass != s.centerOfMass) {
        // Bullet places wheels from the centre of mass, which moves when colliders come and go.
        for (int i = 0; i < wheelCount(); ++i)
            s.action->getWheelInfo(i).m_chassisConnectionPointCS =
                toBt(wheels_[static_cast<std::size_t>(i)].connectionPoint) - b->centerOfMass;
        s.centerOfMass = b->centerOfMass;
    }
    bool driving = false;
    for (int i = 0; i < wheelCount(); ++i) {
        const Inputs& in = inputs_[static_cast<std::size_t>(i)];
        btWheelInfo& info = s.action->getWheelInfo(i);
        info.m_engineForce = in.engineN;
        info.m_steering = in.steerRad;
        s.action->brakeN[static_cast<std::size_t>(i)] = in.brakeN;
        // Brakes and steering do not count here; they wake the body once, through inputsDirty.
        driving |= in.engineN != 0.0f;
    }
    // A parked car sleeps; a new input, or an engine pushing against a wall, keeps it awake.
    if (s.inputsDirty || driving) b->body->activate();
    // The early return above skips this, so inputs given while the wheels are idle still wake the
    // body later.
    s.inputsDirty = false;
    s.action->push(dt);
}

void RaycastVehicle::afterStep() {
    if (sim_->action) sim_->action->place();
}

}
