#pragma once
// Turns its object (a camera or its pivot) toward a target and tilts it as a finger drags on a
// touch area; the tilt eases toward the one dragged to. Nothing happens between drags.
#include "platform/core/Script.h"

namespace trelm {

class MyTouchPad : public Script<MyTouchPad> {
public:
    static constexpr const char* kTypeName = "MyTouchPad";
    static void declare(Declare<MyTouchPad>& d);

    // Wired by the scene.
    Ref<GameObject> target;
    float orbitXSpeed = 1;
    float orbitYSpeed = 1;
    float minOrbitY = -20;  // degrees
    float maxOrbitY = 20;

    // One drag event of the touch area (wired to it): its delta turns the pad, then it steps.
    void OnDrag(PointerEventData data);

private:
    void ORBIT();

    float orbitY = 0;
    float orbitX = 0;
    Quat currentRotation{1, 0, 0, 0};
    Quat wantedRotation{1, 0, 0, 0};
};

}
