#pragma once
// The chase camera's arithmetic, free of any engine: a critically damped spring that follows a
// moving goal the same way at any frame rate, and where a rig wants its camera for each body.
#include "platform/core/Math.h"

namespace trelm {

struct ChaseTuning;

// A value and its rate of change, pulled towards a goal by a critically damped spring: it
// settles as fast as it can without overshooting. `smoothSeconds` is how far the value trails a
// goal that moves steadily (lag = goal velocity x smoothSeconds); 0 or less follows exactly.
struct SpringFloat {
    float value = 0;
    float velocity = 0;
};
struct SpringVec3 {
    Vec3 value{0.0f};
    Vec3 velocity{0.0f};
};

// Advances the spring by `dt` seconds after a goal that moved at `goalVelocity` over those
// seconds and is at `goal` at their end. The step solves the spring exactly for a goal moving in
// a straight line, so one step of 2 dt lands where two steps of dt do.
void stepSpring(SpringFloat& s, float goal, float goalVelocity, float smoothSeconds, float dt);
void stepSpring(SpringVec3& s, Vec3 goal, Vec3 goalVelocity, float smoothSeconds, float dt);
// Puts the spring at rest on `goal`.
void settle(SpringFloat& s, float goal);
void settle(SpringVec3& s, Vec3 goal);

// What a rig reads of its body each frame.
struct ChaseSubject {
    Vec3 position{0.0f};
    Quat rotation{1, 0, 0, 0};
    Vec3 velocity{0.0f};
};

// Where a rig wants its camera: the point it casts from (inside or just over the body), the
// camera position, the point it looks at and its up direction.
struct ChaseGoal {
    Vec3 anchor{0.0f};
    Vec3 position{0.0f};
    Vec3 look{0.0f};
    Vec3 up{0, 1, 0};
};

// The goal for `subject` under `tuning`. `yawDeg` and `pitchDeg` turn an over-the-shoulder rig
// (yaw about the vertical from +Z towards +X, pitch positive looking down); the other styles
// ignore them.
ChaseGoal chaseGoal(const ChaseTuning& tuning, const ChaseSubject& subject, float yawDeg, float pitchDeg);

// `goal` swung round its anchor by a look-around: `yawDeg` about the vertical (towards +X seen
// from above, as headings run) and `pitchDeg` about the camera's own right (positive looking
// down), camera and look point alike, so the anchor stays in view.
ChaseGoal lookAround(const ChaseGoal& goal, float yawDeg, float pitchDeg);

// Heading in degrees of a direction seen from above: 0 along +Z, 90 along +X.
float headingDeg(Vec3 direction);

}
