#pragma once
// The test world for the menu scripts: the scene under test at build position 1 between two empty
// ones, so a script's moves back and forward land somewhere, with tweens and the services the
// menus reach.
#include "support/GameData.h"
#include <functional>

#include "platform/services/Ads.h"
#include "platform/services/Analytics.h"
#include "platform/store/StoreService.h"
#include "platform/tween/Tweens.h"
#include "support/World.h"

namespace trelm::test {

class MenuWorld : public World {
protected:
    static constexpr int kUnderTest = 1;

    MenuWorld() {
        engine.service<Tweens>();
        useSourceContent(engine);
        engine.setBuildList({{"Before", [](Scene&) {}},
                             {"UnderTest", [this](Scene& s) {
                                  if (build) build(s);
                              }},
                             {"After", [](Scene&) {}}});
    }

    // Builds the scene under test with `b` (fields wired before anything wakes).
    void load(std::function<void(Scene&)> b) {
        build = std::move(b);
        engine.loadSceneNow(kUnderTest);
    }
    // Frames for `seconds` of game time at 60 a second.
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }

    SettingsStore& store() { return engine.service<StoreService>().store(); }
    Ads& ads() { return engine.service<Ads>(); }
    Analytics& analytics() { return engine.service<Analytics>(); }
};

}
