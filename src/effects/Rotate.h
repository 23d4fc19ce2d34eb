#pragma once
// Spins its object about the world's vertical at 100 degrees a second, keeping the tilt it
// started with.
#include "platform/core/Script.h"

namespace trelm {

class Rotate : public Script<Rotate> {
public:
    static constexpr const char* kTypeName = "Rotate";
    static void declare(Declare<Rotate>& d) { d.field("angle", &Rotate::angle); }
    static constexpr float kDegreesPerSecond = 100.0f;

    void start() override;
    void update() override;

private:
    Vec3 angle{0.0f};  // world Euler angles, degrees; the turn grows without wrapping
};

}
