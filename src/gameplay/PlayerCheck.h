#pragma once
// A lock-on zone: while anything tagged "Player" is inside, the launcher of the body the player
// controls now seeks targets; when it leaves, seeking stops. Set again on every physics step, so
// another switch-off inside the zone lasts a step at most.
//
// The scene puts it on an object with a trigger collider.
#include "platform/core/Script.h"

namespace trelm {

class PlayerCheck : public Script<PlayerCheck> {
public:
    static constexpr const char* kTypeName = "PlayerCheck";

    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;

private:
    void setSeeking(const Collider& other, bool on);
};

}
