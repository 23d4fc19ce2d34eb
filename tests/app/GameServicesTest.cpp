/*
 * Checks how a whole Game wires its services together: where analytics are stored, whether scenes
 * apply saved settings, and what links and ads do without a display. Each test builds its own Game
 * and reaches the services through its engine, so no service state carries over between tests.
 */
#include "app/Game.h"

#include <gtest/gtest.h>

#include "effects/SettingsApplier.h"
#include "platform/core/Log.h"
#include "platform/render/Renderer.h"
#include "platform/services/Ads.h"
#include "platform/services/Analytics.h"
#include "platform/services/Links.h"
#include "platform/store/StoreService.h"
#include "platform/store/TempFolder.h"
#include "state/StoredKeys.h"

namespace trelm {
namespace {

class GameServices : public ::testing::Test {
protected:
    // A fresh folder for each test, since the fixture is constructed anew every time.
    test::TempFolder folder;
};

TEST_F(GameServices, AnalyticsKeepsItsFileBesideTheStoreAndNoneForAStoreInMemory) {
    Options options;
    options.dataDir = folder.path().string();
    {
        Game game(options, false);
        Analytics& analytics = game.engine().service<Analytics>();
        EXPECT_EQ(analytics.filePath(), folder / "analytics.jsonl");
        analytics.setConsent(true);
        analytics.event("Play");
    }
    EXPECT_TRUE(std::filesystem::exists(folder / "analytics.jsonl"));
    // The same default options with true as second argument give the in-memory store, where an
    // empty path means no analytics file.
    Game inMemory(Options{}, true);
    EXPECT_TRUE(inMemory.engine().service<Analytics>().filePath().empty());
}

TEST_F(GameServices, EveryScenePutsTheStoredSettingsIntoEffectAsItStarts) {
    Game game(Options{}, true);
    Engine& engine = game.engine();
    // Consent goes only into the store, never straight to Analytics, so the check in the loop
    // passes only if it is carried over from there.
    engine.service<StoreService>().store().setInt(keys::Consent, keys::ConsentAccepted);
    for (int scene = 0; scene < engine.buildListSize(); ++scene) {
        // A different quality each time, so each scene has to apply it itself.
        const int quality = scene % 2 == 0 ? keys::QualityLow : keys::QualityHigh;
        engine.service<StoreService>().store().setInt(keys::GraphicsQuality.name, quality);
        engine.loadSceneNow(scene);
        // One frame runs before the checks, so the scene's scripts have had their chance to apply
        // the settings.
        game.frame();
        EXPECT_TRUE(engine.findObjectOfType<SettingsApplier>()) << "scene " << scene;
        // Even scenes store low quality and expect no shadows; odd ones store high and expect
        // them.
        EXPECT_EQ(engine.service<Renderer>().quality().shadows, quality != keys::QualityLow) << "scene " << scene;
        EXPECT_TRUE(engine.service<Analytics>().consent()) << "scene " << scene;
    }
}

TEST_F(GameServices, HeadlessOpensNoPagesAndDrawsNoAdsButRecordsBoth) {
    Game game(Options{}, true);
    std::string error;
    ASSERT_TRUE(game.openDisplay(RunMode::Headless, error)) << error;
    game.start();
    game.frame();
    Engine& engine = game.engine();
    // Opening still reports success when headless; the recorded address is what shows the request
    // arrived.
    EXPECT_TRUE(engine.service<Links>().open("https://trelm.example/store"));
    EXPECT_EQ(engine.service<Links>().opened().size(), 1u);
    Ads& ads = engine.service<Ads>();
    ads.showBanner(BannerSlot::TopLeft);
    ads.showFullscreen();
    ads.showFullscreen();
    game.frame();
    // Both fullscreen calls count as requests although only one counts as shown, and no HouseAds
    // object may appear in the scene for the banner or for either of them.
    EXPECT_FALSE(engine.find("HouseAds"));
    EXPECT_EQ(ads.fullscreenRequests(), 2);
    EXPECT_EQ(ads.fullscreenShown(), 1) << "the second comes within three minutes of the first";
}

}
}
