#pragma once
// One wheel of a RaycastVehicle: how it is built, and what it touched in the last physics step.
#include "platform/core/Math.h"

namespace trelm {

struct WheelSettings {
    // Top of the suspension in the body object's frame (+X right, +Y up, +Z forward), metres;
    // the object's scale does not apply. The wheel hangs straight down from it.
    Vec3 connectionPoint{0.0f};
    float radius = 0.4f;                // m
    float suspensionRestLength = 0.3f;  // m from the connection point to the unloaded wheel centre
    float suspensionTravel = 0.25f;     // m the wheel may move up from rest
    // Spring rate per kilogram of the whole vehicle, (N/m)/kg, so the same value holds up a car
    // and a bus: at rest each of n wheels sinks about 9.81 / (n * stiffness) metres.
    float suspensionStiffness = 30.0f;
    float dampingCompression = 2.0f;    // (N s/m)/kg while the spring closes
    float dampingRelaxation = 3.0f;     // (N s/m)/kg while it opens
    // Grip: the tyre's force along and across the road stays below frictionSlip times its load.
    float frictionSlip = 1.2f;
    // Where side forces act: 0 at the height of the centre of mass (the body never leans in a
    // turn), 1 at the contact patch (it leans, and may roll over).
    float rollInfluence = 0.1f;
    bool steered = false;
    bool driven = false;
};

struct WheelContact {
    bool onGround = false;
    Vec3 point{0.0f};             // world point where the wheel meets the ground
    Vec3 normal{0.0f, 1.0f, 0.0f};
    float suspensionLength = 0;   // m from the connection point to the wheel centre
    float suspensionForceN = 0;   // what the spring and damper push with
    float skid = 0;               // 0 while the tyre grips, towards 1 as it slides
};

}
