#pragma once
// Walks a character on a capsule with a Rigidbody on the same object: walk and run, turning
// toward where it goes, jumps, gravity, slopes up to a limit and steps up to a kerb's height.
// It owns the body's motion: rotation frozen (it turns the body itself), its own gravity so it
// can stand still on a slope, and a frictionless capsule so walls do not hold it.
//
// Its input comes from the named axes and buttons of the input service (the player), read
// every frame, or from code (an enemy's brain) when `readsInput` is off. Directions from the
// sticks are taken relative to the `view` object (the camera), flat on the ground.
//
// It moves in the fixed step, so it runs at the physics rate whatever the frame rate. Dying
// stops it and lets the body fall over; the character's health is then told.
#include <string>

#include "platform/core/Script.h"
#include "platform/input/Actions.h"

namespace trelm {

class CapsuleCollider;
class Rigidbody;

class CharacterMotor : public Script<CharacterMotor> {
public:
    static constexpr const char* kTypeName = "CharacterMotor";
    static void declare(Declare<CharacterMotor>& d);

    // Scene-set.
    float walkSpeed = 4.0f;        // m/s with the stick fully pushed
    float runSpeed = 8.0f;         // m/s while the run button is held
    float turnSpeed = 540.0f;      // degrees per second toward the way it goes
    float acceleration = 30.0f;    // m/s² on the ground, starting and stopping alike
    float airControl = 0.3f;       // share of that acceleration left in the air
    float jumpHeight = 1.2f;       // metres the jump rises
    float stepHeight = 0.35f;      // highest step it walks up (a kerb is 0.15)
    float maxSlope = 45.0f;        // steepest slope it stands on, degrees
    bool readsInput = true;        // from the input service; off for code-driven characters
    Ref<GameObject> view;          // the camera the sticks are relative to; world axes without
    std::string horizontalAxis = Actions::Horizontal;
    std::string verticalAxis = Actions::Vertical;
    std::string runButton = Actions::Run;
    std::string jumpButton = Actions::Jump;

    // ---- Input from code (used as it is while `readsInput` is off)
    // Stick axes (x right, y forward) relative to the view, and whether to run.
    void setMoveInput(Vec2 axes, bool run = false);
    // A world direction (its length, up to 1, is the share of the speed), and whether to run.
    void setMoveDirection(Vec3 world, bool run = false);
    // Jumps at the next fixed step when on the ground.
    void Jump();
    // Stops and falls over; tells the character's health. Only the first call counts.
    void Die();

    // Whether it stood on walkable ground at the last step.
    bool grounded() const { return grounded_; }
    // Normal of that ground.
    Vec3 groundNormal() const { return groundNormal_; }
    // Whether it has died.
    bool dead() const { return dead_; }
    // Heading in degrees (0 along +Z, 90 along +X).
    float heading() const { return heading_; }

    void awake() override;
    void onEnable() override;
    void update() override;
    void fixedUpdate() override;

private:
    struct Ground {
        bool found = false;
        float height = 0.0f;  // where the capsule's bottom would rest
        Vec3 normal{0, 1, 0};
    };

    Ground probeGround(Vec3 bottomCentre, float radius, Vec3 lead) const;
    float gravity() const;

    Rigidbody* body_ = nullptr;
    CapsuleCollider* capsule_ = nullptr;
    Vec3 wish_{0.0f};  // world direction, length 0..1
    bool run_ = false;
    bool jump_ = false;
    bool grounded_ = false;
    bool dead_ = false;
    float rising_ = 0.0f;  // seconds left in which a jump ignores the ground
    float heading_ = 0.0f;
    Vec3 groundNormal_{0, 1, 0};
};

}
