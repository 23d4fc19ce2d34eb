// The app's lifecycle events, pushed through SDL's event queue as the system would send them, in
// every run mode: headless, offscreen and in a real window (where a display can be had). What
// matters on a phone is what is on disk when the app is killed, so the store's file is read
// straight from SQLite while the game still runs.
#include "app/AppLifecycle.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/Game.h"
#include "gameplay/TrelmPlay.h"
#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/render/Renderer.h"
#include "platform/store/StoreService.h"
#include "platform/store/TempFolder.h"
#include "platform/store/RawDatabase.h"
#include "scenes/BuildList.h"
#include "state/StoredKeys.h"
#include "state/TrelmManager.h"

namespace trelm {
namespace {

// Also the suffix of each parameterized test's name, so the words must stay distinct and hold only
// letters, digits or underscores, as GoogleTest requires.
const char* modeName(RunMode m) { return m == RunMode::Window ? "window" : m == RunMode::Offscreen ? "offscreen" : "headless"; }

// Each test gets its own data folder and a game with level 1 already under way, once per run mode.
// A mode that cannot open here is skipped, not failed.
class AppLifecycleTest : public ::testing::TestWithParam<RunMode> {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp and the test body does not run, but TearDown still does;
        // `game` is then null, which reset() accepts.
        if (GetParam() == RunMode::Window && !std::getenv("DISPLAY")) GTEST_SKIP() << "no display for a window";
        Options options;
        options.dataDir = folder.path().string();
        game = std::make_unique<Game>(options, false);
        std::string error;
        if (!game->openDisplay(GetParam(), error)) GTEST_SKIP() << modeName(GetParam()) << " unavailable: " << error;
        store().setInt(keys::CurrentLevel, 1);
        game->start(scene::Gameplay);
        game->frame();
        // A borrowed pointer: it must not be used once TearDown has destroyed the game.
        play = TrelmPlay::trelmPlayScript(engine()).get();
        ASSERT_TRUE(play);
        play->StartLevel();
        for (int i = 0; i < 10; ++i) game->frame();
    }
    void TearDown() override { game.reset(); }

    Engine& engine() { return game->engine(); }
    SettingsStore& store() { return engine().service<StoreService>().store(); }
    // A failed ASSERT here returns only from push(); the calling test is marked failed but carries
    // on with its next line.
    void push(const char* word) {
        std::string error;
        ASSERT_TRUE(game->pushLifecycle(word, error)) << error;
    }
    // The coins as the store's file holds them now.
    std::string coinsOnDisk() {
        // Opened afresh on each call and apart from the game's own store, so a value still waiting
        // in memory does not show.
        test::RawDatabase db(folder / "settings.db");
        const auto rows = db.column("SELECT value FROM settings WHERE key = 'Coins'");
        // "absent" keeps a key never written apart from a stored 0.
        return rows.empty() ? "absent" : rows.front();
    }

    // Declared before `game` so that it is destroyed after it: members go in reverse order, and
    // the game's store lives in this folder.
    test::TempFolder folder;
    std::unique_ptr<Game> game;
    TrelmPlay* play = nullptr;
};

TEST_P(AppLifecycleTest, BackgroundPausesAndSavesForegroundLeavesItPausedTerminatingSavesAndEnds) {
    const TrelmManager& state = TrelmManager::Instance(engine());
    ASSERT_FALSE(state.pause);
    store().setInt(keys::Coins, 1234);
    // The baseline for the check after the push: with no row on disk here, the 1234 found there
    // must have been written by the background event.
    EXPECT_EQ(coinsOnDisk(), "absent") << "a change waits in memory until a flush";

    push("background");
    EXPECT_TRUE(state.pause);
    EXPECT_TRUE(play->pausePanel->activeInHierarchy());
    EXPECT_TRUE(engine().service<Audio>().suspended());
    EXPECT_TRUE(game->away());
    EXPECT_EQ(coinsOnDisk(), "1234");
    push("background");
    EXPECT_EQ(engine().log().count("app: in the background"), 1u) << "the will and the did of one move count once";

    push("foreground");
    EXPECT_FALSE(engine().service<Audio>().suspended());
    EXPECT_FALSE(game->away());
    // The pause is checked after a whole frame, so a resume put off until the next update would be
    // caught too.
    game->frame();
    EXPECT_TRUE(state.pause) << "the level waits, paused, for the player to come back to it";
    EXPECT_TRUE(play->pausePanel->activeInHierarchy());

    // A value other than the 1234 already on disk, so the last check cannot pass on what the
    // background event saved.
    store().setInt(keys::Coins, 4321);
    push("terminating");
    EXPECT_TRUE(game->finished());
    EXPECT_TRUE(engine().service<Audio>().suspended());
    EXPECT_EQ(coinsOnDisk(), "4321") << "saved before anything else can happen to the process";
}

// Takes the renderer's counts for one frame, pushes the event, then draws another frame and
// compares. The event must also flush the store, here 77 coins, without pausing the level.
TEST_P(AppLifecycleTest, LowMemoryFreesWhatTheRendererRebuildsAndTheNextFrameDrawsTheSame) {
    game->frame();
    const RenderStats before = engine().service<Renderer>().stats();
    store().setInt(keys::Coins, 77);
    push("lowmemory");
    EXPECT_EQ(engine().log().count("app: low memory"), 1u);
    EXPECT_EQ(coinsOnDisk(), "77");
    EXPECT_FALSE(TrelmManager::Instance(engine()).pause) << "short of memory, the game goes on";
    game->frame();
    const RenderStats after = engine().service<Renderer>().stats();
    EXPECT_EQ(after.meshInstances, before.meshInstances);
    // A backend that draws nothing has no draw calls to expect; the mesh instances above are
    // compared in every mode.
    if (engine().service<Renderer>().backend().draws()) {
        EXPECT_GT(after.drawCalls, 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, AppLifecycleTest,
                         ::testing::Values(RunMode::Headless, RunMode::Offscreen, RunMode::Window),
                         [](const auto& info) { return std::string(modeName(info.param)); });

// Goes both ways: each word gives its SDL event types, and each of those types must lead back to
// the word's event. "background", for one, gives two types, and both must map to Background.
TEST(AppLifecycleEvents, SdlsEventsAndTheScenarioWordsMapOntoTheFourEvents) {
    const struct {
        const char* word;
        AppLifecycle::Event event;
        int count;
    } cases[] = {{"background", AppLifecycle::Event::Background, 2},
                 {"foreground", AppLifecycle::Event::Foreground, 2},
                 {"lowmemory", AppLifecycle::Event::LowMemory, 1},
                 {"terminating", AppLifecycle::Event::Terminating, 1}};
    for (const auto& c : cases) {
        std::uint32_t types[2] = {0, 0};
        int count = 0;
        AppLifecycle::sdlTypes(c.word, types, count);
        // Fatal on purpose: the loop below indexes `types` up to `count`, and the array has room
        // for two.
        ASSERT_EQ(count, c.count) << c.word;
        for (int i = 0; i < count; ++i) {
            AppLifecycle::Event e{};
            ASSERT_TRUE(AppLifecycle::fromSdl(types[i], e)) << c.word;
            EXPECT_EQ(e, c.event) << c.word;
        }
    }
    std::uint32_t types[2];
    // Starts at a wrong value, so the 0 expected for an unknown word shows that sdlTypes set it
    // and did not just leave it alone.
    int count = 5;
    AppLifecycle::sdlTypes("sleep", types, count);
    EXPECT_EQ(count, 0);
    AppLifecycle::Event e{};
    // An ordinary input event must be turned down, not taken for one of the four.
    EXPECT_FALSE(AppLifecycle::fromSdl(SDL_KEYDOWN, e));
}

}
}
