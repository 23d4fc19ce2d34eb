/*
 * Exercises a single-instance score component against the engine's settings store, its log and its
 * scene loading. The fixture supplies two scenes that each carry the component, so a test can load
 * one, or move on to the other and see which instance remains. Instance() is the way in: it hands
 * back the existing component, or creates an object for it when the scene has none. Results are
 * read from the store and from exact log lines as well as from the getters.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/StoreService.h"
#include "state/GameManager1.h"
#include "state/StoredKeys.h"

namespace trelm {
namespace {

class ScoreStore : public ::testing::Test {
protected:
    // Two scenes that each hold the store, as when a menu and a level both carry one.
    void withTwoScenes(Engine& engine) {
        engine.log().setEcho(false);
        // Build order gives the scene indices: One is 0 and Two is 1. The different object names
        // let the log lines show which copy acted.
        engine.setBuildList({
            {"One", [](Scene& s) { s.create("StoreA").addComponent<GameManager1>(); }},
            {"Two", [](Scene& s) { s.create("StoreB").addComponent<GameManager1>(); }},
        });
    }
};

TEST_F(ScoreStore, OnlyANewBestPointsTotalSaves) {
    Engine engine;
    withTwoScenes(engine);
    engine.loadSceneNow(0);
    GameManager1* gm = GameManager1::Instance(engine);
    ASSERT_NE(gm, nullptr);
    gm->setPoints(50);
    EXPECT_EQ(engine.service<StoreService>().store().getInt(keys::Points), 50);
    engine.service<StoreService>().store().setInt(keys::Points, 7);  // to see whether the next set writes
    // 30 is below the best of 50, so the current points drop to 30 while the total stays 50. The
    // planted 7 survives only if this call writes nothing.
    gm->setPoints(30);
    EXPECT_EQ(gm->Points(), 30);
    EXPECT_EQ(gm->TotalPoints(), 50);
    EXPECT_EQ(engine.service<StoreService>().store().getInt(keys::Points), 7);
    gm->setCoins(120);
    EXPECT_EQ(engine.service<StoreService>().store().getInt(keys::ScoreCoins), 120);
    EXPECT_EQ(engine.service<StoreService>().store().getInt(keys::Coins), 0);  // the player's balance is not touched
}

TEST_F(ScoreStore, VolumeReadsOneOnAFreshInstallAndPersistsAcrossRuns) {
    // The process id keeps simultaneous runs apart, and clearing the directory first makes the
    // default volume a true first read.
    const auto dir = std::filesystem::temp_directory_path() / ("trelm-gm1-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    {
        Engine engine;
        // The file-backed store goes in before the scene loads, so the component never starts out
        // on the engine's initial store.
        engine.service<StoreService>().setStore(SettingsStore::open(dir / "settings.db", engine.log()));
        withTwoScenes(engine);
        engine.loadSceneNow(0);
        GameManager1* gm = GameManager1::Instance(engine);
        EXPECT_FLOAT_EQ(gm->Volume(), 1.0f);
        EXPECT_FLOAT_EQ(gm->Restart(), 1.0f);
        gm->setVolume(0.4f);
        EXPECT_FLOAT_EQ(gm->Volume(), 0.4f);
    }
    {
        // The first engine is gone by now, so 0.4 can only have come from the file, not from a
        // live object.
        Engine engine;
        engine.service<StoreService>().setStore(SettingsStore::open(dir / "settings.db", engine.log()));
        withTwoScenes(engine);
        engine.loadSceneNow(0);
        EXPECT_FLOAT_EQ(GameManager1::Instance(engine)->Volume(), 0.4f);
    }
    std::filesystem::remove_all(dir);
}

TEST_F(ScoreStore, DuplicateInTheNextSceneDestroysItselfAndTheFirstKeepsItsValues) {
    Engine engine;
    withTwoScenes(engine);
    engine.loadSceneNow(0);
    GameManager1* first = GameManager1::Instance(engine);
    first->setPoints(10);
    EXPECT_EQ(engine.log().count("[Singleton] _instance == null: StoreA"), 1u);
    EXPECT_EQ(engine.log().count("[Singleton] Init Called of: StoreA"), 1u);
    engine.loadScene(1);
    // loadScene only requests the change, unlike loadSceneNow; running a frame carries it out and
    // wakes StoreB. The mismatch line names StoreA, the instance already held, and StoreB never
    // reaches its init line.
    engine.runFrame(1.0 / 60);
    EXPECT_EQ(engine.log().count("[Singleton] _instance != this: StoreA"), 1u);
    EXPECT_EQ(engine.log().count("[Singleton] Init Called of: StoreB"), 0u);
    // Another frame passes before the objects are counted, leaving time for the duplicate's
    // destruction to complete.
    engine.runFrame(1.0 / 60);
    EXPECT_EQ(engine.findObjectsOfType<GameManager1>().size(), 1u);
    // The same pointer with its 10 points shows that the first object outlived its own scene
    // rather than being rebuilt from the store.
    EXPECT_EQ(GameManager1::Instance(engine), first);
    EXPECT_EQ(first->Points(), 10);
    EXPECT_FALSE(engine.find("StoreB"));
}

TEST_F(ScoreStore, InstanceCreatesASurvivingObjectThatLoadsStoredValues) {
    Engine engine;
    engine.log().setEcho(false);
    engine.setBuildList({{"Empty", [](Scene&) {}}, {"Other", [](Scene&) {}}});
    // The values must be stored before Instance() is called, because the component it creates
    // reads them while being set up.
    engine.service<StoreService>().store().setInt(keys::Points, 300);
    engine.service<StoreService>().store().setInt(keys::ScoreCoins, 45);
    engine.loadSceneNow(0);
    GameManager1* gm = GameManager1::Instance(engine);
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->gameObject().name(), "(singleton) GameManager1");
    EXPECT_EQ(gm->TotalPoints(), 300);
    EXPECT_EQ(gm->Coins(), 45);
    EXPECT_EQ(engine.log().count("[Singleton] An instance of GameManager1 is needed in the scene, so '(singleton) "
                         "GameManager1' was created to survive scene loads."),
              1u);
    engine.loadScene(1);
    engine.runFrame(1.0 / 60);
    // Neither scene holds the component, so getting the same pointer back means the created object
    // survived the load.
    EXPECT_EQ(GameManager1::Instance(engine), gm);
}

TEST_F(ScoreStore, MoreThanOneInstanceFoundIsLoggedAndTheFirstIsUsed) {
    Engine engine;
    engine.log().setEcho(false);
    engine.setBuildList({{"Empty", [](Scene&) {}}});
    engine.loadSceneNow(0);
    // Asked while two exist and neither has woken yet (both made inside one batch), the accessor
    // has to search and finds both.
    GameManager1* gm = nullptr;
    engine.buildBatch([&] {
        engine.createObject("X").addComponent<GameManager1>();
        engine.createObject("Y").addComponent<GameManager1>();
        gm = GameManager1::Instance(engine);
    });
    EXPECT_EQ(engine.log().count("[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
                                 "Reopening the scene might fix it."),
              1u);
    // With two candidates, the accessor must agree with the engine's own search about which comes
    // first.
    EXPECT_EQ(gm, engine.findObjectOfType<GameManager1>());
}

}
}
