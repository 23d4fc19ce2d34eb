/*
 * Drives the level list from a click through the loading bar to the next scene, and steps the
 * loading dots on their own engine. The store, ads and analytics belong to the engine and outlive
 * a scene, so a test can change the store and call SetUp() again to see how a freshly loaded
 * screen reads it. Bar timings are given in frames through seconds(), which makes the results
 * repeatable.
 */
#include "menus/TrelmLevels.h"

#include "menus/LoadingDots.h"
#include "menus/MenuWorld.h"
#include "state/StoredKeys.h"

namespace trelm::test {
namespace {

// Each SetUp() loads a new scene and points levels at the new component, so a pointer copied from
// it earlier must not be used afterwards.
class Levels : public MenuWorld {
protected:
    void SetUp() override {
        load([&](Scene& s) {
            GameObject& host = s.create("Levels");
            levels = &host.addComponent<TrelmLevels>();
            for (int i = 0; i < 20; ++i) levels->locks.push_back(Ref<GameObject>(s.create("Lock" + std::to_string(i + 1), &host)));
            GameObject& loading = s.create("Loading");
            levels->loading = loading;
            levels->inner = s.create("Inner", &loading).addComponent<Image>();
            levels->inner->setFillAmount(0);
            loading.setActive(false);
        });
        frames(1);
    }
    // Levels count from 1 and the list from 0, so locked(12) reads locks[11]. An active lock
    // object means the level is closed.
    bool locked(int level) const { return levels->locks[static_cast<std::size_t>(level - 1)]->activeSelf(); }

    TrelmLevels* levels = nullptr;
};

TEST_F(Levels, AFreshInstallSeedsLevelOneAndAnOpenedStoreKeepsItsValues) {
    EXPECT_EQ(store().getInt(keys::LevelLock), 1);
    EXPECT_EQ(store().getInt(keys::CurrentLevel), 1);
    EXPECT_FALSE(locked(1));
    EXPECT_TRUE(locked(2));

    store().setInt(keys::LevelLock, 11);
    store().setInt(keys::CurrentLevel, 7);
    // Loads the screen again on the changed store. A LevelLock of 11 opens levels up to and
    // including 11, and the 7 must survive the seeding of level one.
    SetUp();
    EXPECT_EQ(store().getInt(keys::CurrentLevel), 7);
    EXPECT_FALSE(locked(11));
    EXPECT_TRUE(locked(12));

    // A store edited past the last level opens everything and says nothing.
    store().setInt(keys::LevelLock, 99);
    SetUp();
    EXPECT_FALSE(locked(20));
    EXPECT_EQ(engine.log().count(LogLevel::Error), 0u);
}

TEST_F(Levels, TheFirstAcceptedClickWinsWithOneAdAndALockedLevelIsIgnored) {
    // The scene was loaded with only level 1 open and is not reloaded here, so accepting level 3
    // below means the click goes by the stored value of that moment.
    store().setInt(keys::LevelLock, 4);
    levels->OnClick(5);
    EXPECT_FALSE(levels->loading->activeSelf());
    EXPECT_EQ(store().getInt(keys::CurrentLevel), 1);

    levels->OnClick(3);
    // Levels 2 and 4 are both open, so they are refused only because level 3 was accepted first,
    // in the same frame and in a later one.
    levels->OnClick(2);
    frames(1);
    levels->OnClick(4);
    EXPECT_EQ(store().getInt(keys::CurrentLevel), 3);
    EXPECT_TRUE(levels->loading->activeSelf());
    EXPECT_EQ(ads().fullscreenRequests(), 1);
    EXPECT_EQ(analytics().count("Level"), 1u);
    EXPECT_EQ(analytics().last("Level"), "3");
}

TEST_F(Levels, TheBarFillsForFiveSecondsOfGameTimeBeforeTheLevelTakesOver) {
    levels->OnClick(1);
    // 4.9 s is 294 frames, and 294 of 300 fills 0.98 of the bar. The 9 frames added below make
    // 303, just past the end.
    seconds(4.9);
    EXPECT_EQ(engine.activeSceneIndex(), kUnderTest);
    EXPECT_NEAR(levels->inner->fillAmount(), 0.98f, 0.01f);
    seconds(0.15);
    EXPECT_EQ(engine.activeSceneIndex(), kUnderTest + 1);

    // At half speed the bar takes twice as long.
    SetUp();
    engine.time().setTimeScale(0.5f);
    levels->OnClick(1);
    // seconds() counts frames and ignores the time scale: 9.8 s is 588 frames, which at half speed
    // is 4.9 s of game time. The next 18 frames bring it to 5.05 s.
    seconds(9.8);
    EXPECT_EQ(engine.activeSceneIndex(), kUnderTest);
    seconds(0.3);
    EXPECT_EQ(engine.activeSceneIndex(), kUnderTest + 1);
}

TEST_F(Levels, BackGoesOneSceneDownWithAnAd) {
    levels->GotoMenu();
    frames(1);
    EXPECT_EQ(engine.activeSceneIndex(), kUnderTest - 1);
    EXPECT_EQ(analytics().count("Level_Back"), 1u);
    EXPECT_EQ(ads().fullscreenRequests(), 1);
}

TEST(LoadingDotsSteps, CountOneTwoThreeAndStartAgainEveryThirdOfASecond) {
    Engine engine;
    engine.setBuildList({{"Dots", [](Scene& s) {
                              GameObject& dots = s.create("Dots");
                              for (int i = 0; i < 3; ++i) s.create("Dot", &dots).setActive(false);
                              dots.addComponent<LoadingDots>();
                          }}});
    engine.loadSceneNow(0);
    GameObject& dots = *engine.find("Dots");
    const auto shown = [&] {
        std::string s;
        for (std::size_t i = 0; i < 3; ++i) s += dots.child(i).activeSelf() ? '*' : '.';
        return s;
    };
    // Read half-way between steps, so a step landing a frame early or late reads the same.
    std::vector<std::string> seen;
    for (int step = 0; step < 7; ++step) {
        // The first reading comes after 9 frames (0.15 s) and the others 18 frames (0.3 s) apart,
        // so the seventh is at frame 117.
        for (int f = 0; f < (step == 0 ? 9 : 18); ++f) engine.runFrame(1.0 / 60);
        seen.push_back(shown());
    }
    // The first two readings belong to the opening pass, where the first dot is still hidden. From
    // the third on, one, two and three dots repeat.
    EXPECT_EQ(seen, (std::vector<std::string>{".*.", ".**", "*..", "**.", "***", "*..", "**."}));
}

}
}
