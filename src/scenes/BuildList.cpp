#include "scenes/BuildList.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "scenes/ConsentScene.h"
#include "scenes/GameplayScene.h"
#include "scenes/LevelSelectScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/Showcase.h"
#include "scenes/VehicleShopScene.h"

namespace trelm {

std::vector<SceneEntry> buildList() {
    return {
        {"Start", buildConsentScene},
        {"MainMenu", buildMainMenuScene},
        {"VehicleSelection", buildVehicleShopScene},
        {"LevelSelection", buildLevelSelectScene},
        {"Gameplay", buildGameplayScene},
        // Beyond the game's five: a look at the models for screenshots; no menu leads here.
        {"Showcase", buildShowcase},
    };
}

}
