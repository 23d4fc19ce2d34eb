/*
 * Checks how the engine swaps scenes: immediately, at the end of a frame, or through an async load
 * that can be held back. Most checks start from scene 0, entered with loadSceneNow, then request
 * another load and run frames, because a requested load takes over only as a frame runs. The
 * outcome is read from the active scene index, from look-ups by name and from the journal.
 */
#include "support/World.h"

namespace trelm::test {
namespace {

// Gives each test a fresh engine with two scenes: position 0 holds Old and Keeper, position 1
// holds New. A test that calls setBuildList itself replaces this list.
class Scenes : public World {
protected:
    Scenes() {
        engine.setBuildList({
            {"First", [](Scene& s) {
                 s.create("Old").addComponent<Probe>();
                 s.create("Keeper").addComponent<Probe>();
             }},
            {"Second", [](Scene& s) { s.create("New").addComponent<Probe>(); }},
        });
    }
};

TEST_F(Scenes, LoadReplacesTheSceneAtTheEndOfTheFrameAndLeavesNothingOfTheOld) {
    engine.loadSceneNow(0);
    Ref<GameObject> old = engine.find("Old");
    old->getComponent<Probe>()->onUpdate = [](Probe& self) {
        self.engine().loadScene(1);
        self.hits = self.engine().activeSceneIndex();
    };
    journal().clear();
    frames(1);
    EXPECT_EQ(engine.activeSceneIndex(), 1);
    EXPECT_FALSE(old);
    EXPECT_FALSE(engine.find("Keeper"));
    // Old scene ran its whole frame, then went away before the new one woke.
    const auto e = entries();
    const auto destroyOld = std::find(e.begin(), e.end(), "Old:destroy");
    const auto wakeNew = std::find(e.begin(), e.end(), "New:wake");
    ASSERT_NE(destroyOld, e.end());
    // Without this check a missing New:wake would yield e.end(), which compares as later than
    // Old:destroy and would let the order check pass.
    ASSERT_NE(wakeNew, e.end());
    EXPECT_LT(destroyOld, wakeNew);
    // Old asks for the load during its update, yet Keeper still gets its late call in that frame.
    EXPECT_NE(std::find(e.begin(), e.end(), "Keeper:late"), e.end());
    std::size_t alive = 0;
    engine.forEachObject([&](GameObject&) { ++alive; });
    EXPECT_EQ(alive, 1u);
}

TEST_F(Scenes, ObjectsMarkedToSurviveMoveToThePersistentScene) {
    engine.loadSceneNow(0);
    GameObject& keeper = *engine.find("Keeper");
    // Has to come before the load takes over, since Keeper would otherwise go with the old scene.
    engine.dontDestroyOnLoad(keeper);
    engine.loadScene(1);
    frames(1);
    ASSERT_TRUE(engine.find("Keeper"));
    EXPECT_EQ(&engine.find("Keeper")->scene(), &engine.persistentScene());
    EXPECT_TRUE(engine.find("New"));
    EXPECT_TRUE(entries("Keeper:destroy").empty());
}

TEST_F(Scenes, AsyncLoadHeldBackWaitsAndTakesOverWhenReleased) {
    engine.loadSceneNow(0);
    auto load = engine.loadSceneAsync(1);
    load->setAllowActivation(false);
    frames(30);
    EXPECT_EQ(engine.activeSceneIndex(), 0);
    // A held load stops at 0.9 and reaches 1 only with the takeover, so a loading screen should
    // wait for 0.9 before releasing it.
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_FALSE(load->isDone());
    load->setAllowActivation(true);
    frames(1);
    EXPECT_EQ(engine.activeSceneIndex(), 1);
    EXPECT_TRUE(load->isDone());
    EXPECT_FLOAT_EQ(load->progress(), 1.0f);
}

TEST_F(Scenes, AsyncLoadNotHeldTakesOverOnItsOwn) {
    engine.loadSceneNow(0);
    auto load = engine.loadSceneAsync(1);
    frames(3);
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(engine.activeSceneIndex(), 1);
}

TEST_F(Scenes, AnAsyncLoadSupersededByALaterRequestSaysSoAndReadsAsDone) {
    engine.loadSceneNow(0);
    struct Case {
        const char* later;
        std::function<void()> request;
    };
    const Case cases[] = {
        {"plain load", [&] { engine.loadScene(0); }},
        {"another async load", [&] { engine.loadSceneAsync(0); }},
    };
    // The winning request loads scene 0 again, so each round starts from the same scene.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.later);
        auto first = engine.loadSceneAsync(1);
        first->setAllowActivation(false);  // a loading bar holding it back
        frames(2);
        EXPECT_FALSE(first->isDone());
        c.request();
        // No frame has run since the later request: making it is enough to mark the first load.
        EXPECT_TRUE(first->superseded());
        EXPECT_TRUE(first->isDone());  // a loading screen waiting on it stops waiting
        // Releasing the load now must have no effect, although nothing holds it back any more.
        first->setAllowActivation(true);
        frames(3);
        EXPECT_EQ(engine.activeSceneIndex(), 0);  // the later request won; the first never takes over
        EXPECT_TRUE(engine.find("Old"));
    }
}

TEST_F(Scenes, AContentErrorInABuilderIsLoggedAndTheRestOfTheSceneStays) {
    engine.setBuildList({{"Broken", [](Scene& s) {
                              s.create("Built").addComponent<Probe>();
                              // requireChild throws here and ends the builder, so Never is not
                              // created, while Built and Panel already exist.
                              s.create("Panel").requireChild("Missing");
                              s.create("Never");
                          }}});
    engine.loadSceneNow(0);
    EXPECT_EQ(errorsAbout({"Broken", "build", "'Missing'", "'Panel'"}), 1u);
    EXPECT_TRUE(engine.find("Built"));
    EXPECT_FALSE(engine.find("Never"));
    // What was built before the error still wakes as in a complete scene.
    EXPECT_EQ(entries("Built:"), (std::vector<std::string>{"Built:wake", "Built:enable"}));
}

TEST_F(Scenes, LoadingAPositionOutsideTheBuildListIsLoggedAndKeepsTheScene) {
    engine.loadSceneNow(0);
    // The build list has positions 0 and 1 only.
    engine.loadScene(7);
    frames(1);
    EXPECT_EQ(engine.activeSceneIndex(), 0);
    EXPECT_EQ(errorsAbout({"7"}), 1u);
}

TEST_F(Scenes, ShutdownRunsDestroyCallbacksOfEveryScene) {
    engine.loadSceneNow(0);
    // Moves Keeper to the persistent scene, so shutdown has two scenes to go through.
    engine.dontDestroyOnLoad(*engine.find("Keeper"));
    engine.shutdown();
    // No frame runs after shutdown, so the callbacks come from the call itself, once for each
    // object.
    EXPECT_EQ(entries("Old:destroy").size(), 1u);
    EXPECT_EQ(entries("Keeper:destroy").size(), 1u);
}

}
}
