#pragma once
// Turns its object slowly about the vertical, like a showroom floor. It runs on real time, so a
// game left at another time scale still shows the bus turning.
#include "platform/core/Script.h"

namespace trelm {

class Turntable : public Script<Turntable> {
public:
    static constexpr const char* kTypeName = "Turntable";
    static void declare(Declare<Turntable>& d) { d.field("degreesPerSecond", &Turntable::degreesPerSecond); }

    float degreesPerSecond = 12.0f;

    void start() override;
    void update() override;

private:
    Quat base_{1, 0, 0, 0};
    double degrees_ = 0;  // turned so far; kept apart from the rotation so it never drifts
};

}
