#pragma once
// Blinks its object's mesh: shown half a second, hidden half a second, for as long as it lives.
#include "platform/core/Script.h"

namespace trelm {

class BlinkEffect : public Script<BlinkEffect> {
public:
    static constexpr const char* kTypeName = "BlinkEffect";
    static void declare(Declare<BlinkEffect>& d);
    static constexpr double kHalfPeriodSeconds = 0.5;

    // Shows the mesh and hides it again half a second later (called by name).
    void MeshOn();
    // Hides the mesh and shows it again half a second later (called by name).
    void MeshOff();

    void start() override;
};

}
