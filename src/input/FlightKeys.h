#pragma once
// The keyboard and the gamepad's left stick while the flying bus is flown: the flight controls
// read the stick as "Mouse X" (bank) and "Mouse Y" (pitch and throttle), which on the ground only
// the mouse and the right stick feed. While this script's object is on, the arrows, WASD and the
// left stick feed those axes too, beside their usual "Horizontal" and "Vertical"; the defaults
// come back when it goes off (a mode change, or the level being left).
#include "platform/core/Script.h"

namespace trelm {

class KeyBindings;
class KeyMap;

class FlightKeys : public Script<FlightKeys> {
public:
    static constexpr const char* kTypeName = "FlightKeys";
    static void declare(Declare<FlightKeys>& d);

    // Adds the flying axes to `m`, a map made from `keys`.
    static void addFlyingKeys(KeyMap& m, const KeyBindings& keys);

    void onEnable() override;
    void onDisable() override;
};

}
