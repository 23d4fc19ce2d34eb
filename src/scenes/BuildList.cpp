#include "scenes/BuildList.h"

#include "platform/core/Engine.h"
#include "scenes/Showcase.h"
#include "scenes/StartupStep.h"

namespace trelm {
namespace {

// A scene whose content is not built yet: it exists in the build list so positions stay
// stable, and says so instead of pretending.
SceneEntry notBuiltYet(std::string name) {
    return {name, [name](Scene& s) { s.engine().log().warning("scene '" + name + "' has no content yet"); }};
}

}

void StartupStep::update() {
    if (requested_) return;
    requested_ = true;
    engine().loadScene(scene::MainMenu);
}

std::vector<SceneEntry> buildList() {
    return {
        {"Start", [](Scene& s) { s.create("Startup").addComponent<StartupStep>(); }},
        notBuiltYet("MainMenu"),
        notBuiltYet("VehicleSelection"),
        notBuiltYet("LevelSelection"),
        notBuiltYet("Gameplay"),
        // Beyond the game's five: a look at the models for screenshots; no menu leads here.
        {"Showcase", buildShowcase},
    };
}

}
