#pragma once
// A presentation camera that slides sideways round its target, always looking at it.
#include "platform/core/Script.h"

namespace trelm {

class CameraRotateEffect2 : public Script<CameraRotateEffect2> {
public:
    static constexpr const char* kTypeName = "CameraRotateEffect2";
    static void declare(Declare<CameraRotateEffect2>& d);

    // Wired by the scene.
    float speed = 1;  // sideways, units per second along its own right (negative: the other way)
    Ref<GameObject> target;

    void update() override;
};

}
