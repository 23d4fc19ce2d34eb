#pragma once
// How a car drives: its engine, brakes and steering, and the suspension and grip every wheel
// starts from (the scene places the wheels and sets their radius, steering and drive).
#include "platform/physics/VehicleWheel.h"

namespace trelm {

struct CarTuning {
    float massKg = 1200.0f;
    float maxEngineForceN = 6000.0f;   // at full throttle and low speed, shared by the driven wheels
    float maxBrakeForceN = 12000.0f;   // at full brake, shared by every wheel
    float handbrakeForceN = 8000.0f;   // shared by the wheels that do not steer
    float coastBrakeForceN = 400.0f;   // rolling resistance and engine braking with no pedal
    float maxSteerDeg = 35.0f;
    float topSpeedSteerFraction = 0.35f;  // of maxSteerDeg left at top speed
    float steerRateDegPerS = 120.0f;      // how fast the wheels turn towards the wanted angle
    float topSpeedKmh = 160.0f;
    float reverseTopSpeedKmh = 25.0f;
    float stopSpeedKmh = 1.5f;            // slower than this, pressing back means reverse
    WheelSettings wheel;
};

}
