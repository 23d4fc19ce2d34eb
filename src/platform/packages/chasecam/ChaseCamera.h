#pragma once
// A camera rig that follows one body from behind. It keeps step with the body and glides after
// the goal its style gives (see ChaseTuning) as that swings round it, looks where the goal looks,
// and is pulled in front of any wall or floor between the body and itself, easing back out once
// the way is clear. An over-the-shoulder rig turns with "Mouse X" and "Mouse Y" while the
// pointer is held, or with the right stick; a driving rig swings round its body with the held
// pointer for a look around and eases back behind once the mouse rests. A finger's drag (look)
// turns both as the held pointer does.
#include "platform/core/Script.h"
#include "platform/packages/chasecam/ChaseMath.h"
#include "platform/packages/chasecam/ChaseTuning.h"

namespace trelm {

class ChaseCamera : public Script<ChaseCamera>, public ChaseTuning {
public:
    static constexpr const char* kTypeName = "ChaseCamera";
    static void declare(Declare<ChaseCamera>& d);

    // Wired by the scene: the body followed.
    Ref<GameObject> target;
    // Whether bodies that move on their own (traffic, crates) leave the camera where it is.
    bool ignoreMovingBodies = true;
    // Pitch from the mouse and stick the other way round (the player's inverted-pitch setting).
    bool invertPitch = false;

    // Takes the settings of one of the game's bodies.
    void usePreset(ChasePreset preset);
    // Jumps to the goal at the next late update instead of gliding there (a cut).
    void snap() { snap_ = true; }
    // Over-the-shoulder turn, degrees: yaw from +Z towards +X, pitch positive looking down. A
    // rig switched on starts behind its body at pitchDeg, unless an orbit is set after that.
    float yawDeg() const { return yaw_; }
    float orbitPitchDeg() const { return pitch_; }
    // Drive: the look-around now, degrees (yaw as headings run, pitch positive looking down).
    float lookYawDeg() const { return lookYaw_; }
    float lookPitchDeg() const { return lookPitch_; }
    void setOrbit(float yawDeg, float pitchDeg);
    // A look by a finger dragging on the screen, in "Mouse X"/"Mouse Y" units (y up): turns the
    // rig at its next late update as a held pointer's movement would, pointer held or not.
    void look(Vec2 units) { pendingLook_ += units; }

    // Switched on (a mode change), it cuts to its body rather than flying in from where it was.
    void onEnable() override;
    // After every body has moved this frame.
    void lateUpdate() override;

private:
    void turn();
    void lookAroundStep(float dt);
    ChaseSubject subject(float dt);

    SpringVec3 position_, look_, up_;  // offsets from the body, and the up direction
    SpringFloat reach_;     // while pulled in: how far from the anchor, eased only outwards
    bool pulledIn_ = false;  // a wall or floor came between the body and the camera
    Vec3 lastGoal_{0.0f}, lastLook_{0.0f}, lastUp_{0, 1, 0}, lastBody_{0.0f};  // last frame's goals
    float yaw_ = 0.0f, pitch_ = 0.0f;
    float lookYaw_ = 0.0f, lookPitch_ = 0.0f, sinceLook_ = 0.0f;
    Vec2 pendingLook_{0.0f};  // finger looks since the last late update
    bool snap_ = true;
    bool reorient_ = true;
    bool hadTarget_ = false;  // a target was followed, so its loss is a death, not a wiring fault
};

}
