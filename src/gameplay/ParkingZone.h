#pragma once
// A parking spot's trigger volume: while a player body stands in it, its parking bar is shown
// (and so fills); leaving the spot takes the bar away, so a half-filled bar starts over.
#include "platform/core/Script.h"

namespace trelm {

class ParkingZone : public Script<ParkingZone> {
public:
    static constexpr const char* kTypeName = "ParkingZone";
    static void declare(Declare<ParkingZone>& d);

    Ref<GameObject> bar;  // the ParkingBar's object on the screen

    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    // The bar goes with the zone when the level's content is switched off.
    void onDisable() override;
};

}
