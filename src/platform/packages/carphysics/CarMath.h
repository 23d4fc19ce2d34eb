#pragma once
// The car's arithmetic, free of any engine: speed units, the engine's pull at speed, steering
// that narrows as the car goes faster, pedals that brake before they reverse, and where to hang
// a wheel so that it sits where the model drew it once the car's weight is on it.
#include "platform/core/Math.h"
#include "platform/physics/VehicleWheel.h"

namespace trelm {

struct CarTuning;

// 1 m/s is 3.6 km/h.
float kmhFromMs(float metresPerSecond);
float msFromKmh(float kmh);

// Share of the full engine force left at `speedKmh` in the direction of travel: all of it up to
// 40 % of the top speed, then falling in a straight line to none at the top speed and beyond.
float engineForceFactor(float speedKmh, float topSpeedKmh);

// The largest steering angle at `speedKmh` (either direction): maxSteerDeg when standing,
// narrowing in a straight line to topSpeedSteerFraction of it at the top speed.
float steerLimitDeg(const CarTuning& t, float speedKmh);

// `current` moved towards `target` by at most `maxStep`.
float approach(float current, float target, float maxStep);

// What the pedals do: drive -1 (full reverse) .. 1 (full ahead), brake 0 .. 1.
struct Pedals {
    float drive = 0;
    float brake = 0;
};
// From a throttle of -1 .. 1 and a brake of 0 .. 1 (both clamped) at a forward speed: pressing
// against the direction of travel brakes until the car is slower than stopSpeedKmh, then
// drives the other way; a brake above zero always brakes and cuts the drive.
Pedals pedalsFor(float throttle, float brake, float forwardSpeedKmh, float stopSpeedKmh);

// Engine force in newtons for the whole car from the pedals' drive at a forward speed: ahead up
// to topSpeedKmh, backwards up to reverseTopSpeedKmh.
float engineForceN(const CarTuning& t, float drive, float forwardSpeedKmh);

// How far a wheel's spring closes under its share of the car's weight at rest, metres.
float restSagM(const WheelSettings& w, int wheelCount);

// The tuning's wheel hung so that its centre comes to rest at `loadedCentre` (the body object's
// frame) with the car standing on all `wheelCount` wheels.
WheelSettings placedWheel(const CarTuning& t, Vec3 loadedCentre, float radius, int wheelCount, bool steered,
                          bool driven);

}
