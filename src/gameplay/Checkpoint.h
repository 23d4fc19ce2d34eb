#pragma once
// A trigger volume that notes whatever enters it and tells its listeners.
//
// The scene puts it beside a trigger collider and may add listeners to `CheckpointActivated`.
#include <functional>
#include <vector>

#include "platform/core/Script.h"

namespace trelm {

class Checkpoint : public Script<Checkpoint> {
public:
    static constexpr const char* kTypeName = "Checkpoint";
    static void declare(Declare<Checkpoint>& d);

    // Called in order of registration each time something enters.
    std::vector<std::function<void()>> CheckpointActivated;

    void onTriggerEnter(Collider& other) override;
};

}
