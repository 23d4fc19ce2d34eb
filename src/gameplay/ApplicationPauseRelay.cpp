#include "gameplay/ApplicationPauseRelay.h"

#include "gameplay/TrelmPlay.h"
#include "platform/core/Engine.h"

namespace trelm {

void ApplicationPauseRelay::applicationPaused(Engine& engine, bool paused) {
    if (!paused) return;  // coming back leaves the level paused until the player resumes
    TrelmPlay* play = TrelmPlay::trelmPlayScript(engine).get();
    if (play && !play->gameObject().destroyed())
        engine.guarded(*play, "application pause", [play] { play->OnApplicationPause(); });
}

}
