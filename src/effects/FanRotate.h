#pragma once
// Turns its object about one of its own axes by a fixed step every frame (a fan, a rotor): the
// turning rate follows the frame rate.
#include "platform/core/Script.h"

namespace trelm {

class FanRotate : public Script<FanRotate> {
public:
    static constexpr const char* kTypeName = "FanRotate";
    static void declare(Declare<FanRotate>& d);

    enum class Axis { X = 0, Y = 1, Z = 2 };

    float speed = 0;             // degrees per frame
    Axis RotateAxis = Axis::X;   // Y: own up, Z: own forward, X (or anything else): own right

    void update() override;
};

}
