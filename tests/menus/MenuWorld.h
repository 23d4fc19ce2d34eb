#pragma once
// Test fixture for the menu scripts: a fresh engine whose build list has the scene under test at
// position 1 between two empty ones, so a script's moves back and forward land somewhere; the
// scene is built in code and frames are stepped by hand.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/Ads.h"
#include "platform/services/Analytics.h"
#include "platform/store/StoreService.h"
#include "platform/tween/Tweens.h"

namespace trelm::test {

class MenuWorld : public ::testing::Test {
protected:
    static constexpr int kUnderTest = 1;

    MenuWorld() {
        engine.log().setEcho(false);
        engine.service<Tweens>();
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
    void frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) engine.runFrame(dt);
    }
    // Frames for `seconds` of game time at 60 a second.
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }

    SettingsStore& store() { return engine.service<StoreService>().store(); }
    Ads& ads() { return engine.service<Ads>(); }
    Analytics& analytics() { return engine.service<Analytics>(); }

    Engine engine;
    std::function<void(Scene&)> build;
};

}
