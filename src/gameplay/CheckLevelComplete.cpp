/*
 * A lifter point's entry is only logged here; finishing goes through CallLevelComplete, which
 * reports straight to LevelEvents.
 */
#include "gameplay/CheckLevelComplete.h"

#include "gameplay/GameplayNames.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "state/LevelEvents.h"

namespace trelm {

void CheckLevelComplete::declare(Declare<CheckLevelComplete>& d) {
    d.op("CallLevelComplete", &CheckLevelComplete::CallLevelComplete);
}

void CheckLevelComplete::onTriggerEnter(Collider& other) {
    if (other.gameObject().compareTag(tags::LifterPoint)) log().info("complete");
}

// Keeps no record of earlier calls, so each one reports again.
void CheckLevelComplete::CallLevelComplete() { engine().service<LevelEvents>().finished(); }

}
