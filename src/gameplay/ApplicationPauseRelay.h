#pragma once
// Hands the engine's application-paused notice (the window lost the focus, the phone went to the
// background) to the level's events, where the level's controller hears it, so a running level
// pauses with its panel instead of carrying on behind the player's back. Made by the controller
// when it wakes.
#include "platform/core/EngineSystem.h"

namespace trelm {

class ApplicationPauseRelay : public EngineSystem {
public:
    explicit ApplicationPauseRelay(Engine&) {}
    // It only hears notices; any place before the store's lets the store save what the pause did.
    SystemPlace place() const override { return SystemPlace::Input; }
    void applicationPaused(Engine& engine, bool paused) override;
};

}
