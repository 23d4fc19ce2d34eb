#pragma once
// Flies the flying bus from the on-screen controls: the stick banks and pitches ("Mouse X",
// "Mouse Y"), "Horizontal" turns, "Mouse Y" also works the throttle; "Fire1" fires weapon 1 and
// "Fire2" weapon 0 on the frame they go down; "C" switches the camera view; "Forward" held
// flies forward at 15 m/s. The kit's game display clears `Active` while it shows game over.
//
// The scene puts it on the flying bus beside the weapons kit's Aircraft and WeaponController,
// and keeps a CameraSwitcher in the scene (optional).
#include "platform/core/Script.h"

namespace trelm {

class Aircraft;
class CameraSwitcher;

class PlayerController : public Script<PlayerController> {
public:
    static constexpr const char* kTypeName = "PlayerController";
    static void declare(Declare<PlayerController>& d);

    static constexpr float kForwardSpeed = 15;  // m/s while "Forward" is held

    bool Active = true;
    bool SimpleControl = false;

    // Fires the current weapon (for an on-screen button).
    void _shoot();

    void start() override;
    void update() override;

private:
    Ref<Aircraft> flight;
    Ref<CameraSwitcher> View;
    bool directVelBack = false;
};

}
