#pragma once
// The pieces of the flight model, free of any engine. Angles are degrees: heading positive to
// the right (0 along +Z), pitch positive nose up, bank positive right wing down.
#include "platform/core/Math.h"

namespace trelm::flight {

// Heading change of one turn input: `value` (-1..1 from a stick) at `yawSpeed` degrees per
// second over `dt` seconds.
float turnDegrees(float value, float yawSpeed, float dt);
// Throttle speed after pushing `throttle` (-1..1) for `dt` seconds at `acceleration` m/s²,
// kept within minSpeed..maxSpeed.
float throttleSpeed(float speed, float throttle, float acceleration, float dt, float minSpeed, float maxSpeed);
// `current` eased toward `target` at `rate` per second over `dt` (a first-order lag: the same
// result in one step of 2 dt as in two of dt).
float ease(float current, float target, float rate, float dt);
// Heading rate, degrees per second, of a level turn banked by `bank` at `airspeed` under gravity
// `g`: the wings' sideways pull turns the path. Slow speeds count as `minSpeed`.
float bankTurnRate(float bank, float airspeed, float g, float minSpeed);
// Share of the weight the wings carry at `airspeed`: grows with its square, full from `liftSpeed`.
float liftShare(float airspeed, float liftSpeed);
// The body's rotation for a heading, pitch and bank.
Quat attitude(float heading, float pitch, float bank);
// Heading, pitch and bank (x, y, z) of a rotation; inverse of attitude for |pitch| < 90.
Vec3 attitudeOf(const Quat& rotation);
// Angle in (-180, 180].
float wrap180(float degrees);

}
