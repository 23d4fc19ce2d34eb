#pragma once
// The flying bus's stick from the player's named inputs: "Horizontal" banks and turns,
// "Vertical" pitches, "Forward" held adds speed. A stand-in until the flight player controller
// with its weapons takes the flying bus over; it steers the Aircraft beside it each frame.
#include "platform/core/Script.h"

namespace trelm {

class FlyBusInput : public Script<FlyBusInput> {
public:
    static constexpr const char* kTypeName = "FlyBusInput";
    static void declare(Declare<FlyBusInput>& d);

    float boostMetresPerSecond = 22.0f;  // added while "Forward" is held
    float cruiseThrottle = 0.6f;         // how the cruise speed creeps up without a boost

    void update() override;
};

}
