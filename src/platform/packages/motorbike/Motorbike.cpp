#include "platform/packages/motorbike/Motorbike.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/Actions.h"
#include "platform/input/Input.h"
#include "platform/packages/motorbike/MotorbikeMath.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastVehicle.h"
#include "platform/physics/Rigidbody.h"

namespace trelm {
namespace {

constexpr int kFront = 0;
constexpr int kRear = 1;

float clampInput(float v, float lo, float hi) { return std::isfinite(v) ? glm::clamp(v, lo, hi) : 0.0f; }

}

void Motorbike::declare(Declare<Motorbike>& d) {
    d.field("massKg", &Motorbike::massKg);
    d.field("maxEngineForceN", &Motorbike::maxEngineForceN);
    d.field("maxBrakeForceN", &Motorbike::maxBrakeForceN);
    d.field("coastBrakeForceN", &Motorbike::coastBrakeForceN);
    d.field("topSpeedKmh", &Motorbike::topSpeedKmh);
    d.field("reverseTopSpeedKmh", &Motorbike::reverseTopSpeedKmh);
    d.field("stopSpeedKmh", &Motorbike::stopSpeedKmh);
    d.field("maxSteerDeg", &Motorbike::maxSteerDeg);
    d.field("maxCornerAccel", &Motorbike::maxCornerAccel);
    d.field("steerRateDegPerS", &Motorbike::steerRateDegPerS);
    d.field("maxLeanDeg", &Motorbike::maxLeanDeg);
    d.field("balanceStiffness", &Motorbike::balanceStiffness);
    d.field("balanceDamping", &Motorbike::balanceDamping);
    d.field("shiftCenter", &Motorbike::shiftCenter);
    d.field("useAxes", &Motorbike::useAxes);
    d.field("frontWheelObject", &Motorbike::frontWheelObject);
    d.field("rearWheelObject", &Motorbike::rearWheelObject);
}

void Motorbike::setThrottle(float value) { throttle_ = clampInput(value, -1.0f, 1.0f); }

void Motorbike::setSteer(float value) { steer_ = clampInput(value, -1.0f, 1.0f); }

void Motorbike::setBrake(float value) { brake_ = clampInput(value, 0.0f, 1.0f); }

RaycastVehicle& Motorbike::vehicle() const { return gameObject().requireComponent<RaycastVehicle>(); }

Rigidbody& Motorbike::body() const { return gameObject().requireComponent<Rigidbody>(); }

float Motorbike::currentSpeed() const { return motorbike::kmhFromMs(glm::length(body().velocity())); }

float Motorbike::forwardSpeed() const { return motorbike::kmhFromMs(vehicle().forwardSpeed()); }

float Motorbike::lean() const { return motorbike::leanDeg(gameObject().transform().rotation()); }

void Motorbike::start() { body().setMass(massKg); }

float Motorbike::wheelbase(const RaycastVehicle& v) const {
    return std::abs(v.wheel(kFront).connectionPoint.z - v.wheel(kRear).connectionPoint.z);
}

void Motorbike::readAxes() {
    const Input& in = engine().service<Input>();
    setThrottle(in.getAxis(Actions::Vertical));
    setSteer(in.getAxis(Actions::Horizontal));
    brake_ = 0.0f;
}

void Motorbike::fixedUpdate() {
    if (useAxes) readAxes();
    RaycastVehicle& v = vehicle();
    Rigidbody& rb = body();
    // Set only when it differs: a new centre of mass rebuilds the body's simulation.
    if (rb.centerOfMass() != shiftCenter) rb.setCenterOfMass(shiftCenter);
    drive(v, rb, forwardSpeed());
    balance(v, rb);
}

void Motorbike::drive(RaycastVehicle& v, Rigidbody& rb, float forwardKmh) {
    const motorbike::Pedals p = motorbike::pedalsFor(throttle_, brake_, forwardKmh, stopSpeedKmh);
    const float wanted = steer_ * motorbike::steerLimitDeg(v.forwardSpeed(), wheelbase(v), maxSteerDeg, maxCornerAccel);
    steerDeg_ = motorbike::approach(steerDeg_, wanted, steerRateDegPerS * time().deltaTime());
    v.setSteering(kFront, steerDeg_);
    v.setSteering(kRear, 0.0f);
    // With no pedal the bike slows by itself and stays put once stopped.
    const float brakeN = p.drive == 0.0f && p.brake == 0.0f ? coastBrakeForceN : p.brake * maxBrakeForceN;
    v.setBrake(kFront, brakeN * 0.5f);
    v.setBrake(kRear, brakeN * 0.5f);
    // The drive pushes through the centre of mass rather than at the rear tyre: pushed where a
    // leaning bike's tyre meets the road, it would also swing the bike into a tighter turn than
    // its steering makes, and at full throttle lift the front wheel.
    v.setEngineForce(kRear, 0.0f);
    const float driveN = motorbike::engineForceN(p.drive, forwardKmh, maxEngineForceN, topSpeedKmh, reverseTopSpeedKmh);
    if (driveN != 0.0f && v.contact(kRear).onGround) rb.addForce(gameObject().transform().forward() * driveN);
}

void Motorbike::balance(RaycastVehicle& v, Rigidbody& rb) {
    const Transform& t = gameObject().transform();
    const Vec3 forward = t.forward();
    const Vec3 spin = rb.angularVelocity();
    const float gravity = glm::length(engine().service<PhysicsWorld>().gravity());
    // From the turn the steering asks for rather than the one measured: a leaning bike's turn
    // tightens, and chasing it would lean it further still.
    const float speed = v.forwardSpeed();
    balancedLean_ = motorbike::balancedLeanDeg(speed, motorbike::turnRateDeg(speed, steerDeg_, wheelbase(v)), gravity, maxLeanDeg);
    // Leaning right turns the body the negative way about its forward axis.
    const Vec3 axis = -forward;
    const float leanRate = glm::degrees(glm::dot(spin, axis));
    const float accel = motorbike::balanceAccel(lean(), leanRate, balancedLean_, balanceStiffness, balanceDamping);
    // A parked bike at its lean may sleep; anything to do wakes it.
    if (rb.isSleeping() && std::abs(accel) < 1e-3f) return;
    rb.addTorque(axis * accel, ForceMode::Acceleration);
    // The road holds each wheel up where it touches, and once the bike leans that push tips it
    // further. Taking off the tipping a bike centred on its origin would feel leaves the lean to
    // the balance alone, while a centre of mass shifted off the origin still leans it over.
    const Vec3 origin = t.position();
    float tipping = 0.0f;
    for (int i = 0; i < v.wheelCount(); ++i) {
        const WheelContact c = v.contact(i);
        if (c.onGround) tipping += glm::dot(glm::cross(c.point - origin, c.normal * c.suspensionForceN), axis);
    }
    rb.addTorque(-axis * tipping);
}

void Motorbike::lateUpdate() {
    const Ref<GameObject>* objects[] = {&frontWheelObject, &rearWheelObject};
    const Quat bodyTurn = gameObject().transform().rotation();
    const RaycastVehicle& v = vehicle();
    for (int wheel : {kFront, kRear})
        if (GameObject* o = objects[wheel]->get())
            wheels_.place(static_cast<std::size_t>(wheel), o->transform(), v, wheel, bodyTurn);
}

}
