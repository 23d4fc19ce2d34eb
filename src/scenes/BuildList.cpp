#include "scenes/BuildList.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "scenes/ConsentScene.h"
#include "scenes/FrameRateReadout.h"
#include "scenes/LevelSelectScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/Showcase.h"
#include "scenes/VehicleShopScene.h"

namespace trelm {
namespace {

// A scene whose content is not built yet: it exists in the build list so positions stay
// stable, and says so instead of pretending.
SceneEntry notBuiltYet(std::string name) {
    return {name, [name](Scene& s) { s.engine().log().warning("scene '" + name + "' has no content yet"); }};
}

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
        notBuiltYet("Gameplay"),
        // Beyond the game's five: a look at the models for screenshots; no menu leads here.
        {"Showcase", buildShowcase},
    };
    for (SceneEntry& e : scenes) e = withReadout(std::move(e));
    return scenes;
}

}
