#pragma once
// The car physics kit: one controller that drives the player's bus, enemy cars and traffic alike,
// and the enemy driver (EnemyDriver.h: patrols a route, chases and rams; tuned per level in
// DriverTuning.h).
//
// Components: CarController (this script) on an object that also carries a Rigidbody, the
// chassis colliders and a RaycastVehicle with its wheels (physics layer). Tunings in CarTuning,
// starting points in CarPresets, the arithmetic in CarMath.
// Services: the input service, for the named axes "Vertical" (throttle; pulled back it brakes,
// then reverses once stopped) and "Horizontal" (steering), and the button named in
// handbrakeButton; and the physics world, through the Rigidbody and RaycastVehicle.
// Phase: the fixed step turns this step's inputs into engine force, brakes and steering (before
// the physics step that applies them); the late per-frame step puts the wheel objects where the
// physics left the wheels, so they turn with the steering and spin with the road.
// A scene wires: the Rigidbody's mass (CarTuning::massKg), the RaycastVehicle's wheels (steered
// and driven flags decide which wheels steer, pull and take the handbrake), useAxes (false for a
// driver in code: an AI or traffic script calling setThrottle, setSteer, setBrake and
// setHandbrake), and the wheel objects of the model, each with the wheel it follows. A wheel
// object's pivot is its wheel's centre; whatever rotation it has at rest is kept on top of the
// wheel's turn.
#include <string>
#include <vector>

#include "platform/core/CheckedList.h"
#include "platform/core/Script.h"
#include "platform/input/Actions.h"
#include "platform/packages/carphysics/CarTuning.h"
#include "platform/physics/WheelPoser.h"

namespace trelm {

class RaycastVehicle;
class Rigidbody;

class CarController : public Script<CarController> {
public:
    static constexpr const char* kTypeName = "CarController";
    static void declare(Declare<CarController>& d);

    CarTuning tuning;
    // Inputs from the named axes (the player) or from code (everyone else).
    bool useAxes = true;
    std::string handbrakeButton = Actions::Handbrake;
    // Model parts that show the wheels, and the vehicle wheel each one follows.
    CheckedList<Ref<GameObject>> wheelObjects;
    CheckedList<int> wheelOfObject;

    // Adds a model part that shows wheel `wheel` of the vehicle.
    void addWheelObject(GameObject& object, int wheel);

    // Inputs from code (kept while useAxes is false): throttle -1 .. 1, steering -1 (left) .. 1
    // (right), brake 0 .. 1. Out-of-range values are clamped, and values that are not numbers
    // read as 0.
    void setThrottle(float value);
    void setSteer(float value);
    void setBrake(float value);
    void setHandbrake(bool on);
    float throttle() const { return throttle_; }
    float steer() const { return steer_; }
    float brake() const { return brake_; }
    bool handbrake() const { return handbrake_; }

    // Speed of the body in km/h, never negative; a parked car reads 0.
    float currentSpeedKmh() const;
    // Speed along the car's nose in km/h, negative when reversing.
    float forwardSpeedKmh() const;
    // The steering angle the wheels are at now, degrees, positive to the right.
    float steerDeg() const { return steerDeg_; }

    // Gives the Rigidbody the tuning's mass.
    void start() override;
    void fixedUpdate() override;
    void lateUpdate() override;

private:
    RaycastVehicle& vehicle() const;
    Rigidbody& body() const;
    void readAxes();

    float throttle_ = 0;
    float steer_ = 0;
    float brake_ = 0;
    bool handbrake_ = false;
    float steerDeg_ = 0;
    WheelPoser wheels_;  // the wheel objects onto the wheels, each frame
};

}
