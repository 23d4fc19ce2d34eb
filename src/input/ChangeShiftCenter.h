#pragma once
// On a motorbike: while it (nearly) stands still its centre of mass moves one unit to the side,
// so it leans onto its stand; once it moves the centre goes back to the middle.
#include "platform/core/Script.h"

namespace trelm {

class Motorbike;

class ChangeShiftCenter : public Script<ChangeShiftCenter> {
public:
    static constexpr const char* kTypeName = "ChangeShiftCenter";
    static void declare(Declare<ChangeShiftCenter>& d);
    static constexpr float kStandingSpeed = 1.0f;  // in the bike's own unit of speed

    void start() override;
    void update() override;

private:
    Ref<Motorbike> bikeScript;
    Vec3 defaultCenter{0.0f};
    Vec3 changeCenter{0.0f};
};

}
