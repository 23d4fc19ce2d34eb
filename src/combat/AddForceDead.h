#pragma once
// Carried by an enemy's wreck template: when the wreck appears it reports the kill, is thrown
// up into the air and the player's launcher stops seeking.
//
// The scene puts it on the wreck template (a DamageManager's `Effect`), beside a Rigidbody, and
// keeps the template inactive: an active one would report a kill of its own at the start.
#include "platform/core/Script.h"

namespace trelm {

class AddForceDead : public Script<AddForceDead> {
public:
    static constexpr const char* kTypeName = "AddForceDead";

    static constexpr float kThrowNewtons = 60000;

    void start() override;
};

}
