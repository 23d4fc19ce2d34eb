#include "app/Game.h"

#include "platform/core/Log.h"
#include "platform/store/SettingsStore.h"
#include "scenes/BuildList.h"

namespace trelm {

Game::Game(const Options& options, bool inMemoryStore)
    : engine_(std::make_unique<Engine>()), frameTime_(options.frameTime) {
    engine_->random().setSeed(options.seed);
    if (!inMemoryStore) {
        const std::filesystem::path folder =
            options.dataDir.empty() ? SettingsStore::defaultFolder() : std::filesystem::path(options.dataDir);
        engine_->setStore(SettingsStore::open(folder / "settings.db"));
    }
    engine_->setBuildList(buildList());
}

Game::~Game() {
    engine_->shutdown();
}

void Game::start(int scene) {
    started_ = true;
    engine_->loadSceneNow(scene);
}

void Game::frame() { engine_->runFrame(frameTime_); }

}
