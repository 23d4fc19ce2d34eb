#pragma once
// The motorbike's arithmetic, free of any engine: speed units, how far a turning bike must lean
// to stay balanced, the balance's pull towards that lean, steering that narrows with speed,
// pedals that brake before they reverse, the engine's pull, and how to hang a wheel so that it
// rests where the model drew it.
//
// Lean is degrees of the bike's up axis towards its own right (negative: to the left); a yaw
// rate is positive turning right (from +Z towards +X).
#include "platform/core/Math.h"
#include "platform/physics/VehicleWheel.h"

namespace trelm::motorbike {

// 1 m/s is 3.6 km/h.
float kmhFromMs(float metresPerSecond);

// How far a body with this world rotation leans to its right, degrees in [-180, 180].
float leanDeg(const Quat& rotation);

// The lean at which the weight and the pull of the turn cancel, atan(v * yaw rate / g), held
// within +-maxLeanDeg; upright when standing, going straight or with no gravity.
float balancedLeanDeg(float speedMs, float yawRateDegPerS, float gravity, float maxLeanDeg);

// The lean acceleration, radians per second squared, that pulls a bike at `leanDeg` leaning over
// at `leanRateDegPerS` towards `wantedDeg`: stiffness (1/s²) times the error in radians, less
// damping (1/s) times the rate in radians per second.
float balanceAccel(float leanDeg, float leanRateDegPerS, float wantedDeg, float stiffness, float damping);

// The largest steering angle either way at `speedMs` for a bike `wheelbaseM` long: what turns it
// with a sideways acceleration of maxCornerAccel (m/s²), or maxSteerDeg when that is less.
float steerLimitDeg(float speedMs, float wheelbaseM, float maxSteerDeg, float maxCornerAccel);

// How fast the steering turns a bike `wheelbaseM` long going `speedMs`, degrees per second,
// positive to the right (the rear wheel follows the front one's line).
float turnRateDeg(float speedMs, float steerDeg, float wheelbaseM);

// `current` moved towards `target` by at most `maxStep`.
float approach(float current, float target, float maxStep);

// What the pedals do: drive -1 (full reverse) .. 1 (full ahead), brake 0 .. 1.
struct Pedals {
    float drive = 0;
    float brake = 0;
};
// From a throttle of -1 .. 1 and a brake of 0 .. 1 (both clamped; not a number reads 0) at a
// forward speed: against the direction of travel it brakes until the bike is slower than
// stopSpeedKmh, then drives the other way; any brake brakes and cuts the drive.
Pedals pedalsFor(float throttle, float brake, float forwardSpeedKmh, float stopSpeedKmh);

// Drive force in newtons: all of maxForceN up to half the top speed in the
// direction driven, falling in a straight line to none at it (topSpeedKmh ahead,
// reverseTopSpeedKmh backwards).
float engineForceN(float drive, float forwardSpeedKmh, float maxForceN, float topSpeedKmh, float reverseTopSpeedKmh);

// A bike wheel of `radius` hung so that with the bike's weight shared by its two wheels its
// centre rests at `loadedCentre` (the bike object's frame). The front wheel steers, the rear one
// drives; the tyres' side grip acts near the height of the centre of mass, so cornering does not
// roll the bike over: its lean is the balance's.
WheelSettings hungWheel(Vec3 loadedCentre, float radius, bool front);

}
