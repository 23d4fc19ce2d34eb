#pragma once
// The hold-to-fly-forward button: the flying bus goes forward at `speed` while it is held.
//
// The scene wires `flight` and binds the button's press and release to OnPointerDown and
// OnPointerUp. A PlayerController on the same aircraft rewrites the speed every frame.
#include "platform/core/Script.h"

namespace trelm {

class Aircraft;

class FlyingForward : public Script<FlyingForward> {
public:
    static constexpr const char* kTypeName = "FlyingForward";
    static void declare(Declare<FlyingForward>& d);

    Ref<Aircraft> flight;
    float speed = 0;

    void OnPointerDown(PointerEventData e);
    void OnPointerUp(PointerEventData e);
};

}
