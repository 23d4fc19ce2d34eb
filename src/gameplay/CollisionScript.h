#pragma once
// Watches a player body's trigger entries: water loses the level, a finish volume completes it
// after the finishing camera's shot. Ignored while the level is paused, won or lost.
//
// The scene puts it on each player body (beside its collider); volumes are tagged "Water" or
// "Finish", and the bodies' finishing cameras are children named "RotateCam".
#include "platform/core/Script.h"

namespace trelm {

class CollisionScript : public Script<CollisionScript> {
public:
    static constexpr const char* kTypeName = "CollisionScript";
    static void declare(Declare<CollisionScript>& d);

    void CallLevelComplete();

    void onTriggerEnter(Collider& other) override;
};

}
