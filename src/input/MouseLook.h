#pragma once
// Mouse look in a level: says when the pointer may be held (PointerLock's gate) and turns the
// chase rigs' pitch the way the player's setting asks. The pointer may be held only while the
// level runs on a desktop: the level's pointer switch (cursorLock) is up, the briefing is over,
// nothing paused, won or lost it, the window has the focus, and the player is not on a touch
// screen. The pointer-lock step beside it (the character kit's) takes and lets go of the pointer
// by escape and the left button inside that gate.
#include "platform/core/Script.h"

namespace trelm {

class ChaseCamera;

class MouseLook : public Script<MouseLook> {
public:
    static constexpr const char* kTypeName = "MouseLook";
    static void declare(Declare<MouseLook>& d);

    // Wired by the scene: the rigs the mouse turns.
    Ref<ChaseCamera> busCam, flyCam, roboCam;

    // Whether the game allows the pointer to be held now.
    static bool lockAllowed(Engine& engine);

    void onEnable() override;
    void onDisable() override;
    void update() override;
};

}
