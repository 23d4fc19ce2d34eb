#include "gameplay/Checkpoint.h"

#include "platform/core/Log.h"

namespace trelm {

void Checkpoint::declare(Declare<Checkpoint>& d) { d.value("CheckpointActivated", &Checkpoint::CheckpointActivated); }

void Checkpoint::onTriggerEnter(Collider&) {
    log().info("Activate");
    // A listener may add another; those hear the next entry.
    const auto listeners = CheckpointActivated;
    for (const auto& listener : listeners)
        if (listener) listener();
}

}
