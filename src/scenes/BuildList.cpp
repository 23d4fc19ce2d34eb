#include "scenes/BuildList.h"

#include "platform/core/Engine.h"
#include "scenes/ConsentScene.h"
#include "scenes/FrameRateReadout.h"
#include "scenes/GameplayScene.h"
#include "scenes/LevelSelectScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/Showcase.h"
#include "scenes/VehicleShopScene.h"

namespace trelm {
namespace {

// Every scene can show the frame-rate readout.
SceneEntry withReadout(SceneEntry entry) {
    entry.build = [build = std::move(entry.build)](Scene& s) {
        build(s);
        addFrameRateReadout(s);
    };
    return entry;
}

}

std::vector<SceneEntry> buildList() {
    std::vector<SceneEntry> scenes{
        {"Start", buildConsentScene},
        {"MainMenu", buildMainMenuScene},
        {"VehicleSelection", buildVehicleShopScene},
        {"LevelSelection", buildLevelSelectScene},
        {"Gameplay", buildGameplayScene},
        // Beyond the game's five: a look at the models for screenshots; no menu leads here.
        {"Showcase", buildShowcase},
    };
    for (SceneEntry& e : scenes) e = withReadout(std::move(e));
    return scenes;
}

}
