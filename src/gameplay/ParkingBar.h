#pragma once
// A parking task's on-screen bar: it fills while shown and, when full, freezes the vehicle and
// counts a task. What the level's first, second, ... full bar does besides is in the level data:
// fade the screen and hide the bus, empty the bar, finish the level with the finishing camera,
// or nothing. It does not fill while the level is paused. A stop that only counts (or only
// empties the bar) lets the vehicle go again after a short halt, so the player drives on; a body
// put away at a stop goes just past it first, so whatever the player takes next appears clear
// of the stop instead of inside it, re-arming it.
//
// The scene puts it on the bar's UI object (with an Image, and a first child whose first child
// has an Image too), wires `inner` (the picture whose horizontal scale shows the fill) and
// `speed`, and switches the bar on where the parking spot is; each switching-on runs it once.
// The bodies' finishing cameras are children named "RotateCam".
#include "platform/core/Script.h"
#include "state/GameContent.h"

namespace trelm {

class TrelmPlay;

class ParkingBar : public Script<ParkingBar> {
public:
    static constexpr const char* kTypeName = "ParkingBar";
    static void declare(Declare<ParkingBar>& d);

    float speed = 0;  // fill per second; full at 1
    Ref<GameObject> inner;

    // Counts the task and applies the level's rule.
    void StartFading();
    // Empties the picture; after a fading task it also hides the bus.
    void CheckForNextTask();
    // Starts the finishing sequence.
    void CheckForComplete();
    void CallLevelComplete();
    // The halt at a stop that only counts is over: the vehicle it froze drives again.
    void LetGo();

    void onEnable() override;
    void update() override;

private:
    // What the level does for the task just counted.
    ParkingTask task(const TrelmPlay& play) const;

    float fill = 0;
    bool once = false;
    Ref<GameObject> halted_;  // the body this bar froze, until LetGo
};

}
