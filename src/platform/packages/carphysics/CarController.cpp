/*
 * Turns stored throttle, steering and brake inputs into forces on each wheel of a RaycastVehicle,
 * then poses the model's wheels from it. The inputs stay in their fields until something
 * overwrites them, so a driver script may set them at its own pace; with useAxes on, each fixed
 * step replaces them first. steerDeg_ carries the wheel angle from one step to the next, because
 * steering moves at a limited rate.
 */
#include "platform/packages/carphysics/CarController.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/Actions.h"
#include "platform/input/Input.h"
#include "platform/packages/carphysics/CarMath.h"
#include "platform/physics/RaycastVehicle.h"
#include "platform/physics/Rigidbody.h"

namespace trelm {
namespace {

// An infinite value also gives 0 rather than the nearer limit, so it releases the pedal instead of
// flooring it.
float clampInput(float v, float lo, float hi) { return std::isfinite(v) ? glm::clamp(v, lo, hi) : 0.0f; }

}

void CarController::declare(Declare<CarController>& d) {
    d.value("tuning", &CarController::tuning);
    d.field("useAxes", &CarController::useAxes);
    d.field("handbrakeButton", &CarController::handbrakeButton);
    d.field("wheelObjects", &CarController::wheelObjects);
    d.field("wheelOfObject", &CarController::wheelOfObject);
}

// The two lists are parallel and lateUpdate walks both by the size of the first, so entries must
// be added or removed in pairs.
void CarController::addWheelObject(GameObject& object, int wheel) {
    wheelObjects.push_back(Ref<GameObject>(object));
    wheelOfObject.push_back(wheel);
}

void CarController::setThrottle(float value) { throttle_ = clampInput(value, -1.0f, 1.0f); }

void CarController::setSteer(float value) { steer_ = clampInput(value, -1.0f, 1.0f); }

void CarController::setBrake(float value) { brake_ = clampInput(value, 0.0f, 1.0f); }

void CarController::setHandbrake(bool on) { handbrake_ = on; }

RaycastVehicle& CarController::vehicle() const { return gameObject().requireComponent<RaycastVehicle>(); }

Rigidbody& CarController::body() const { return gameObject().requireComponent<Rigidbody>(); }

float CarController::currentSpeedKmh() const { return kmhFromMs(glm::length(body().velocity())); }

float CarController::forwardSpeedKmh() const { return kmhFromMs(vehicle().forwardSpeed()); }

void CarController::start() { body().setMass(tuning.massKg); }

void CarController::readAxes() {
    const Input& in = engine().service<Input>();
    setThrottle(in.getAxis(Actions::Vertical));
    setSteer(in.getAxis(Actions::Horizontal));
    // Pulling Vertical back against the motion becomes braking in pedalsFor. A brake value left
    // over from code would cut the drive, so it is cleared here.
    brake_ = 0.0f;
    handbrake_ = !handbrakeButton.empty() && in.getButton(handbrakeButton);
}

void CarController::fixedUpdate() {
    if (useAxes) readAxes();
    RaycastVehicle& v = vehicle();
    const float speed = forwardSpeedKmh();
    Pedals p = pedalsFor(throttle_, brake_, speed, tuning.stopSpeedKmh);
    // Cut before the brake total is worked out, so holding the throttle against the handbrake,
    // with no other braking, also brings in the coasting brake.
    if (handbrake_) p.drive = 0.0f;

    int driven = 0, unsteered = 0;
    for (int i = 0; i < v.wheelCount(); ++i) {
        driven += v.wheel(i).driven ? 1 : 0;
        unsteered += v.wheel(i).steered ? 0 : 1;
    }
    const int wheels = glm::max(v.wheelCount(), 1);
    const float enginePerWheel = driven > 0 ? engineForceN(tuning, p.drive, speed) / static_cast<float>(driven) : 0.0f;
    // With no pedal the car slows by itself and stays put once stopped.
    const float brakeTotal = p.drive == 0.0f && p.brake == 0.0f ? tuning.coastBrakeForceN : p.brake * tuning.maxBrakeForceN;
    const float brakePerWheel = brakeTotal / static_cast<float>(wheels);
    const float handPerWheel = handbrake_ && unsteered > 0 ? tuning.handbrakeForceN / static_cast<float>(unsteered) : 0.0f;

    const float wanted = steer_ * steerLimitDeg(tuning, speed);
    // At 120 degrees per second and a deltaTime of 0.02 s, the wheels turn at most 2.4 degrees per
    // step.
    steerDeg_ = approach(steerDeg_, wanted, tuning.steerRateDegPerS * time().deltaTime());

    for (int i = 0; i < v.wheelCount(); ++i) {
        const WheelSettings& w = v.wheel(i);
        v.setEngineForce(i, w.driven ? enginePerWheel : 0.0f);
        v.setBrake(i, brakePerWheel + (w.steered ? 0.0f : handPerWheel));
        v.setSteering(i, w.steered ? steerDeg_ : 0.0f);
    }
}

void CarController::lateUpdate() {
    const RaycastVehicle& v = vehicle();
    const Quat bodyTurn = gameObject().transform().rotation();
    for (std::size_t k = 0; k < wheelObjects.size(); ++k)
        wheels_.place(k, wheelObjects[k]->transform(), v, wheelOfObject[k], bodyTurn);
}

}
