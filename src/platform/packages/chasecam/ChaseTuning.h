#pragma once
// A chase rig's settings, and the three the game's bodies start from.
namespace trelm {

enum class ChaseStyle {
    Drive,     // behind and above the heading, looking ahead along the velocity
    Fly,       // behind along the flight path, leaning a little with the roll
    Shoulder,  // over the right shoulder, turned by the player
};

enum class ChasePreset {
    DrivingBus,  // low and close behind
    FlyingBus,   // further back, following the flight direction
    Robot,       // over the shoulder of a six-metre robot
};

struct ChaseTuning {
    ChaseStyle style = ChaseStyle::Drive;
    float distanceMetres = 12.0f;       // behind the anchor
    float heightMetres = 4.5f;          // camera above the body's origin
    float anchorHeightMetres = 1.8f;    // the point it casts from and looks over, above the origin
    float shoulderMetres = 0.0f;        // Shoulder: to the right of the anchor
    float lookAheadSeconds = 0.35f;     // of the body's velocity, added to the look point
    float lookAheadMaxMetres = 6.0f;    // the most the look point runs ahead; Shoulder: how far ahead it looks
    float rollFollow = 0.0f;            // Fly: share of the body's roll the camera takes, 0..1
    float positionSmoothSeconds = 0.12f;
    float lookSmoothSeconds = 0.08f;
    float pitchDeg = 10.0f;             // Shoulder: the pitch it starts at, positive looking down
    float pitchMinDeg = -30.0f;
    float pitchMaxDeg = 60.0f;
    float mouseDegreesPerUnit = 2.0f;   // Shoulder: turn per unit of "Mouse X"/"Mouse Y" with the pointer held
    float stickDegreesPerSecond = 150.0f;  // Shoulder: turn per second at full right stick
    // Drive: a look around with the held pointer, swinging the rig round its body; it stays while
    // the mouse moves and for lookHoldSeconds after, then eases back behind over lookReturnSeconds.
    float lookYawMaxDeg = 160.0f;
    float lookPitchMinDeg = -12.0f;
    float lookPitchMaxDeg = 30.0f;
    float lookHoldSeconds = 1.5f;
    float lookReturnSeconds = 0.4f;
    float collisionRadiusMetres = 0.35f;   // kept clear of walls and the ground
    float returnSmoothSeconds = 0.35f;     // easing back out once a wall is passed
};

// The settings a rig starts from for one of the game's bodies.
ChaseTuning chasePreset(ChasePreset preset);

}
