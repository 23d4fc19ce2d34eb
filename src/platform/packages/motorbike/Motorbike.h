#pragma once
// The motorbike kit: a two-wheeler for the player or for code, kept upright by a balance that
// leans it into its turns.
//
// Components: Motorbike (this script) on an object that also carries a Rigidbody, a chassis
// collider that rides clear of the road, and a RaycastVehicle (physics layer) with two wheels in
// line: the front one first (it steers), the rear one second (it drives); hungWheel in
// MotorbikeMath places them. The bike's origin is its balanced centre of mass.
// Services: the input service, for the named axes "Vertical" (throttle; pulled back it brakes,
// then reverses slowly once stopped) and "Horizontal" (steering); the physics world, through the
// Rigidbody and the RaycastVehicle, and for its gravity.
// Phase: the fixed step puts shiftCenter on the body as its centre of mass, turns this step's
// inputs into drive, brakes and steering, and pushes the lean towards the balanced one, all
// before the physics step that applies them (the drive pushes the body, the wheels roll); the late per-frame step puts the wheel objects
// where the physics left the wheels.
// A scene wires: the Rigidbody's mass (massKg), the two wheels, useAxes (false for a rider in
// code: setThrottle, setSteer, setBrake) and, optionally, the model's two wheel objects, pivoted
// at their wheel's centre.
#include <vector>

#include "platform/core/Script.h"
#include "platform/physics/WheelPoser.h"

namespace trelm {

class RaycastVehicle;
class Rigidbody;

class Motorbike : public Script<Motorbike> {
public:
    static constexpr const char* kTypeName = "Motorbike";
    static void declare(Declare<Motorbike>& d);

    // Settings.
    float massKg = 230.0f;              // bike and rider
    float maxEngineForceN = 1800.0f;    // the drive at full throttle and low speed
    float maxBrakeForceN = 2000.0f;     // shared by the two wheels (more tips it over the front)
    float coastBrakeForceN = 60.0f;     // rolling resistance and engine braking with no pedal
    float topSpeedKmh = 120.0f;
    float reverseTopSpeedKmh = 6.0f;
    float stopSpeedKmh = 1.5f;          // slower than this, pulling back means reverse
    float maxSteerDeg = 28.0f;
    float maxCornerAccel = 6.5f;        // m/s²: at speed the steering turns no tighter than this
    float steerRateDegPerS = 90.0f;     // how fast the front wheel turns to the wanted angle
    float maxLeanDeg = 45.0f;
    float balanceStiffness = 60.0f;     // 1/s²: lean acceleration per radian off the balanced lean
    float balanceDamping = 14.0f;       // 1/s: what damps the lean's swing
    // Centre of mass in the bike's own frame, put on the Rigidbody at every physics step. The
    // origin is the balanced one; a shift to the side makes a standing bike lean onto that side.
    Vec3 shiftCenter{0.0f};
    // Inputs from the named axes (the player) or from code.
    bool useAxes = true;
    // Model parts that show the front and the rear wheel.
    Ref<GameObject> frontWheelObject;
    Ref<GameObject> rearWheelObject;

    // Inputs from code (kept while useAxes is false): throttle -1 .. 1, steering -1 (left) .. 1
    // (right), brake 0 .. 1. Out-of-range values are clamped; values that are not numbers read 0.
    void setThrottle(float value);
    void setSteer(float value);
    void setBrake(float value);
    float throttle() const { return throttle_; }
    float steer() const { return steer_; }
    float brake() const { return brake_; }

    // Speed of the body in km/h, never negative: the speed the bike reports.
    float currentSpeed() const;
    // Speed along the bike's nose in km/h, negative rolling backwards.
    float forwardSpeed() const;
    // How far the bike leans to its right now, degrees (negative: left).
    float lean() const;
    // The lean the balance pulls towards at the last step, degrees: the one that balances the
    // turn the steering makes.
    float balancedLean() const { return balancedLean_; }
    // The front wheel's steering angle now, degrees, positive to the right.
    float steerDeg() const { return steerDeg_; }

    // Gives the Rigidbody the bike's mass.
    void start() override;
    void fixedUpdate() override;
    void lateUpdate() override;

private:
    RaycastVehicle& vehicle() const;
    Rigidbody& body() const;
    void readAxes();
    // Metres between the two wheels' axles.
    float wheelbase(const RaycastVehicle& v) const;
    void drive(RaycastVehicle& v, Rigidbody& rb, float forwardKmh);
    void balance(RaycastVehicle& v, Rigidbody& rb);

    float throttle_ = 0;
    float steer_ = 0;
    float brake_ = 0;
    float steerDeg_ = 0;
    float balancedLean_ = 0;
    WheelPoser wheels_;  // the wheel objects onto the wheels, each frame
};

}
