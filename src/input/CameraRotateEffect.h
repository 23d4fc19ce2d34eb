#pragma once
// A presentation camera: slides sideways round its target, always looking at it, and backs away
// from it for the first 4.2 seconds of game time.
#include "platform/core/Script.h"

namespace trelm {

class CameraRotateEffect : public Script<CameraRotateEffect> {
public:
    static constexpr const char* kTypeName = "CameraRotateEffect";
    static void declare(Declare<CameraRotateEffect>& d);
    static constexpr double kBackingSeconds = 4.2;
    static constexpr float kBackingSpeed = 1.05f;  // units per second

    // Wired by the scene.
    float speed = 1;  // sideways, units per second along its own right (negative: the other way)
    Ref<GameObject> target;

    // Ends the backing away (called by name once the time is up).
    void StopIt();

    void start() override;
    void update() override;

private:
    bool stop = false;
};

}
