#pragma once
// The player's bus in its body styles, and its flying form.
#include "scenes/models/Model.h"

namespace trelm {

enum class BusVariant { City, School, Coach };

// About 2.5 m wide, 3 m tall and 10 m long; parts Body, Chassis, Glass, Stickers, Lights plus
// Tyre_* / Wheel_* pairs (the coach rides on three axles). Spawned, Body hangs under Chassis and
// Stickers (the trim) under Body; a sticker spot on each flank takes the chosen sticker.
class BusModels {
public:
    // Returns the ground bus of the given body style.
    static Model bus(BusVariant variant);
    // Returns the bus with swept wings, tip jet pods ("JetPodL/R", "ThrusterL/R") and a tail fin.
    static Model flyingBus(BusVariant variant);
    // Returns the variant's short name ("city", "school", "coach").
    static const char* variantName(BusVariant variant);
};

}
