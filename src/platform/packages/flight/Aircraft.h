#pragma once
// Flies a heavy aircraft (the flying bus) on a Rigidbody on the same object, at the physics rate.
// A stick banks (x) and pitches (y) toward its deflection; turn inputs add heading; the throttle
// moves the cruise speed within minSpeed..maxSpeed, and `forwardSpeed` adds to it while a
// controller holds it up. Wings carry the weight from `liftSpeed` on, so at cruise speeds it
// holds its height and only sinks a little in steep banks; a bank turns it unless simple
// control is on, where the heading comes from turn inputs alone and the bank only follows them.
// With `directVelocity` it goes exactly where the nose points, with no slide or lag.
//
// It owns the body's rotation (frozen for the solver) and its gravity. It never lets the lowest
// point of its colliders sink below whatever lies underneath, so it lands on a floor instead of
// slipping through it. Near a floor the nose may point down less and less, so a dive ends in a
// shallow glide onto it; once down it stays level on the floor until the stick pulls it up.
#include <cstdint>
#include <limits>

#include "platform/core/Script.h"

namespace trelm {

class Rigidbody;

class Aircraft : public Script<Aircraft> {
public:
    static constexpr const char* kTypeName = "Aircraft";
    static void declare(Declare<Aircraft>& d);

    // Scene-set, and written by controllers.
    bool simpleControl = false;
    bool directVelocity = false;
    float forwardSpeed = 0.0f;      // m/s added to the cruise speed (a hold-to-fly button)
    // Scene-set tuning.
    float minSpeed = 12.0f;         // m/s, the slowest cruise
    float maxSpeed = 40.0f;         // m/s, the fastest cruise
    float acceleration = 8.0f;      // m/s² of cruise speed per unit of throttle
    float yawSpeed = 45.0f;         // degrees per second of heading per unit of turn input
    float maxBank = 40.0f;          // degrees at full stick
    float maxPitch = 25.0f;         // degrees at full stick
    float rollRate = 2.0f;          // how fast the bank follows the stick, per second
    float pitchRate = 1.5f;         // how fast the pitch follows the stick, per second
    float speedRate = 1.5f;         // how fast the speed along the nose follows the cruise
    float alignDistance = 6.0f;     // metres flown while the path swings onto the nose
    float liftSpeed = 9.0f;         // m/s from which the wings carry the whole weight
    float floorMargin = 8.0f;       // metres over a floor within which the nose comes up
    // World height its origin never goes below, whatever the stick says (a pilot's battle floor);
    // the lowest float leaves it off.
    float minAltitude = std::numeric_limits<float>::lowest();

    // Stick deflection, each axis -1..1: x banks right, y pitches the nose up. Held until changed.
    void setStick(Vec2 stick);
    // Adds heading in proportion to `value` and the frame time; several calls in a frame add up.
    void Turn(float value);
    // Moves the cruise speed in the direction of `value`, in proportion to the frame time.
    void Throttle(float value);

    // Heading, pitch and bank in degrees (see FlightMath.h for the signs).
    float heading() const { return heading_; }
    float pitch() const { return pitch_; }
    float bank() const { return bank_; }
    // The cruise speed set by the throttle, m/s.
    float cruiseSpeed() const { return speed_; }
    // The speed it aims for along its nose: cruise plus forward speed.
    float targetSpeed() const { return speed_ + forwardSpeed; }
    // Heading the turn inputs have added since the last fixed step, degrees.
    float pendingTurn() const { return pendingTurn_; }
    Vec2 stick() const { return stick_; }
    // Whether it sat on something at the last step.
    bool onGround() const { return onGround_; }

    void awake() override;
    void onEnable() override;
    void fixedUpdate() override;

private:
    void readAttitude();
    float gravity() const;
    // World height of the lowest point of the body's solid colliders (its origin without any).
    float underside() const;

    Rigidbody* body_ = nullptr;
    Vec2 stick_{0.0f};
    float pendingTurn_ = 0.0f;
    float turnSum_ = 0.0f;  // turn inputs of the frame `turnFrame_`, for simple control's bank
    std::uint64_t turnFrame_ = 0;
    float speed_ = 0.0f;
    float heading_ = 0.0f, pitch_ = 0.0f, bank_ = 0.0f;
    float sink_ = 0.0f;  // direct velocity: how fast too little lift lets it drop
    Quat written_{1, 0, 0, 0};
    float room_ = 1e9f;  // height of the underside over the floor at the last step
    bool onGround_ = false;
    bool landed_ = false;  // down on a floor and not yet pulled up
};

}
