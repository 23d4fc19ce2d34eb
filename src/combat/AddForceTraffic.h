#pragma once
// Carried by a traffic car's wreck: thrown up into the air when it appears. Unlike AddForceDead
// it reports no kill and leaves the player's weapon alone.
//
// The scene puts it on the wreck template, beside a Rigidbody, and keeps the template inactive.
#include "platform/core/Script.h"

namespace trelm {

class AddForceTraffic : public Script<AddForceTraffic> {
public:
    static constexpr const char* kTypeName = "AddForceTraffic";

    static constexpr float kThrowNewtons = 60000;

    void start() override;
};

}
