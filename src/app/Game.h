#pragma once
// One run of the game: the engine with the build list, the settings store and the platform
// services, stepped frame by frame.
#include <memory>

#include "app/Options.h"
#include "platform/core/Engine.h"

namespace trelm {

class Game {
public:
    // Sets up the engine; `inMemoryStore` keeps the settings in memory (scenarios without a folder).
    Game(const Options& options, bool inMemoryStore);
    ~Game();

    Engine& engine() { return *engine_; }
    // Loads the first scene; frames may run after this.
    void start(int scene = 0);
    bool started() const { return started_; }
    // Runs one frame of the configured frame time.
    void frame();
    double frameTime() const { return frameTime_; }

private:
    std::unique_ptr<Engine> engine_;
    double frameTime_;
    bool started_ = false;
};

}
