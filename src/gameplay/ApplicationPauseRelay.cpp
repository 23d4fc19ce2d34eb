#include "gameplay/ApplicationPauseRelay.h"

#include "platform/core/Engine.h"
#include "state/LevelEvents.h"

namespace trelm {

void ApplicationPauseRelay::applicationPaused(Engine& engine, bool paused) {
    if (!paused) return;  // coming back leaves the level paused until the player resumes
    engine.service<LevelEvents>().applicationPaused();
}

}
