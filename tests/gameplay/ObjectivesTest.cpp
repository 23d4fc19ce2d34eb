/*
 * Plays through the ways a level can be won, lost or advanced: parking bars, water and finish
 * volumes, lifter points and checkpoints. The fixture helpers build these objects in the running
 * scene, and the tests then move the bus into them or let a bar fill. Outcomes are read from the
 * shared game state, the task counter, the panels and the log. Several tests depend on waiting
 * times, since completion and its panel come seconds apart.
 */
#include "gameplay/CheckLevelComplete.h"
#include "gameplay/Checkpoint.h"
#include "gameplay/CollisionScript.h"
#include "gameplay/ParkingBar.h"
#include "LevelFixture.h"

namespace trelm::test {
namespace {

class Objectives : public Level {
protected:
    // A parking bar in the level scene, switched off until a test shows it: the bar's picture
    // and, under its first child, a second picture.
    ParkingBar& addBar(float speed = 2.0f) {
        GameObject& o = engine.createObject("ParkingBar");
        // Switched off while it is being built, so that the bar does not begin to fill before its
        // speed and inner picture are set.
        o.setActive(false);
        o.addComponent<Image>();
        // Has to be made before Inner, because the second picture is looked up as the first child
        // of the bar's first child.
        GameObject& frame = engine.createObject("Frame", &o);
        engine.createObject("Glow", &frame).addComponent<Image>();
        barInner = &engine.createObject("Inner", &o);
        ParkingBar& bar = o.addComponent<ParkingBar>();
        bar.speed = speed;
        bar.inner = barInner;
        return bar;
    }
    // Shows the bar and runs until it has filled and acted (speed 2: half a second and a frame
    // or two; it acts in the frame after it is seen full).
    void fillBar(ParkingBar& bar) {
        // Switching off first makes this work for a bar that is already showing: a full bar stays
        // inert until it is switched off and on again.
        bar.gameObject().setActive(false);
        bar.gameObject().setActive(true);
        seconds(0.55);
    }
    // A trigger volume tagged `tag` at `where`.
    GameObject& volume(std::string_view tag, Vec3 where) {
        GameObject& v = engine.createObject(std::string(tag) + "Volume");
        v.setTag(std::string(tag));
        v.transform().setPosition(where);
        auto& box = v.addComponent<BoxCollider>();
        box.setSize(Vec3(4.0f));
        box.setIsTrigger(true);
        return v;
    }
    // Moves the bus into `v` and lets physics see it.
    void driveInto(const GameObject& v) {
        // The bus is set down inside the volume rather than driven there, so the trigger is
        // noticed in the frames that follow.
        bus->transform().setPosition(v.transform().position());
        frames(3);
    }

    // Filled in by addBar(), and so belongs to the bar made last.
    GameObject* barInner = nullptr;
};

// At speed 0.5 the bar needs two seconds: half full after one, and full with its effects done by
// 2.1 s.
TEST_F(Objectives, ABarFillsAtItsSpeedThenFreezesTheVehicleAndCountsOnce) {
    playLevel(9);
    ParkingBar& bar = addBar(0.5f);
    bar.gameObject().setActive(true);
    EXPECT_EQ(barInner->transform().localScale(), Vec3(0, 1, 1));
    seconds(1);
    // The tolerance allows for a frame or two, as one frame at 60 per second adds about 0.008.
    EXPECT_NEAR(barInner->transform().localScale().x, 0.5f, 0.02f);
    EXPECT_FALSE(kinematic(*bus));
    seconds(1.1);
    EXPECT_EQ(barInner->transform().localScale(), Vec3(1));
    EXPECT_TRUE(kinematic(*bus));
    EXPECT_EQ(play->taskCounter, 1);
    seconds(2);
    EXPECT_EQ(play->taskCounter, 1) << "a full bar stays inert";
    EXPECT_FALSE(state().levelComplete) << "level 9 only counts";
    bar.gameObject().setActive(false);
    bar.gameObject().setActive(true);
    seconds(2.1);
    EXPECT_EQ(play->taskCounter, 2) << "switched off and on, it runs again";
}

TEST_F(Objectives, ABarDoesNotFillWhileTheLevelIsPaused) {
    playLevel(4);
    ParkingBar& bar = addBar(2.0f);
    play->Pause();
    bar.gameObject().setActive(true);
    // Four times as long as this bar needs at speed 2, so any filling during the pause would show.
    seconds(2);
    EXPECT_EQ(barInner->transform().localScale(), Vec3(0, 1, 1));
    EXPECT_EQ(play->taskCounter, 0);
    EXPECT_FALSE(state().levelComplete);
    play->Resume();
    seconds(0.6);
    EXPECT_EQ(play->taskCounter, 1);
    EXPECT_TRUE(state().levelComplete);
}

TEST_F(Objectives, InTheFirstTwoLevelsTheFirstBarFadesAndHidesTheBusAndLaterBarsDoLess) {
    struct Case {
        int level;
        int bars;
        bool fades;
    };
    // The first bar is handled before the inner loop, which is why that loop counts from 2. Level
    // 1 goes on to three bars and level 2 to two.
    for (const Case c : {Case{1, 3, true}, Case{2, 2, true}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        playLevel(c.level);
        ParkingBar& bar = addBar();
        fillBar(bar);
        EXPECT_GT(overlay->alpha(), 0.0f) << "the fade is on its way in";
        EXPECT_TRUE(bus->activeSelf());
        seconds(1.1);  // 1.1 s after the bar filled, the overlay is dark
        // The bus goes away once the overlay is dark, so the player does not see it vanish. The
        // bar's picture is emptied by then too.
        EXPECT_FALSE(bus->activeSelf());
        EXPECT_EQ(barInner->transform().localScale(), Vec3(0, 1, 1));

        for (int n = 2; n <= c.bars; ++n) {
            SCOPED_TRACE("bar " + std::to_string(n));
            fillBar(bar);
            EXPECT_EQ(play->taskCounter, n);
            // Level 1's second bar empties its picture at once; every other later bar stays full.
            const float shown = barInner->transform().localScale().x;
            // The comparison binds before the question mark, so this expects 0 for level 1's
            // second bar and 1 otherwise.
            EXPECT_EQ(shown, c.level == 1 && n == 2 ? 0.0f : 1.0f);
        }
        EXPECT_FALSE(state().levelComplete);
    }
}

TEST_F(Objectives, InLevelsThreeToFiveABarFinishesTheLevelWithTheFinishingCamera) {
    for (int level : {3, 4, 5}) {
        SCOPED_TRACE("level " + std::to_string(level));
        playLevel(level);
        ParkingBar& bar = addBar();
        fillBar(bar);
        ASSERT_EQ(play->taskCounter, 1);
        EXPECT_TRUE(state().levelComplete);
        EXPECT_FALSE(mCam->activeSelf());
        EXPECT_TRUE(bus->requireChild(names::RotateCam).activeSelf());
        EXPECT_FALSE(bikeUI->activeSelf());
        // Both of the bar's pictures are switched off, but its object is not asked to be; the
        // second one is reached through Frame.
        EXPECT_FALSE(bar.gameObject().requireComponent<Image>().enabled());
        EXPECT_FALSE(bar.gameObject().child(0).child(0).requireComponent<Image>().enabled());
        EXPECT_FALSE(completePanel->activeSelf());
        // The panel is switched on within six seconds and then takes about three more to grow. The
        // checks at 8.8 and 9.1 s lie on either side of its full size.
        seconds(6);
        EXPECT_TRUE(completePanel->activeSelf());
        seconds(2.8);
        EXPECT_NE(completePanel->transform().localScale(), Vec3(1.0f)) << "still on its way in";
        seconds(0.3);
        EXPECT_EQ(completePanel->transform().localScale(), Vec3(1.0f)) << "fully shown 9 s after the bar filled";
        // Once the level is complete, a pause request must have no effect.
        play->Pause();
        EXPECT_FALSE(state().pause);
    }
}

// Levels 6 and 12 are the counterexamples that do get the camera. Level 12 shares its place in the
// set with level 2, so the exception goes by the level number.
TEST_F(Objectives, TheFinishingCameraIsLeftOutOfLevelsOneTwoSevenAndEight) {
    for (int level : {1, 2, 6, 7, 8, 12}) {
        SCOPED_TRACE("level " + std::to_string(level));
        playLevel(level);
        // Calls the completion step directly on a bar that is still switched off, which spares the
        // wait for it to fill.
        addBar().CheckForComplete();
        const bool camera = level != 1 && level != 2 && level != 7 && level != 8;
        EXPECT_EQ(bus->requireChild(names::RotateCam).activeSelf(), camera);
        EXPECT_TRUE(state().levelComplete);
    }
}

TEST_F(Objectives, WaterLosesTheLevelAndAFinishCompletesItSixSecondsLater) {
    playLevel(7);
    GameObject& water = volume(tags::Water, Vec3(100, 0, 0));
    GameObject& finish = volume(tags::Finish, Vec3(-100, 0, 0));
    bus->addComponent<CollisionScript>();
    frames(1);

    play->Pause();
    driveInto(water);
    EXPECT_FALSE(state().gameOver) << "ignored while paused";
    play->Resume();
    // Takes the bus out of the water, so that its touch during the pause is not still going on
    // when the next volume is tried.
    bus->transform().setPosition(Vec3(0, 50, 0));
    frames(3);

    driveInto(finish);
    EXPECT_EQ(logged("completed"), 1u);
    EXPECT_TRUE(state().levelComplete);
    EXPECT_TRUE(bus->requireChild(names::RotateCam).activeSelf()) << "the level's exceptions are the bar's alone";
    EXPECT_FALSE(bikeUI->activeSelf());
    driveInto(water);
    EXPECT_FALSE(state().gameOver) << "water after the finish does nothing";
    // The two waits of 5.9 and 0.2 s close in on the six-second delay from both sides.
    seconds(5.9);
    EXPECT_FALSE(completePanel->activeSelf());
    seconds(0.2);
    EXPECT_TRUE(completePanel->activeSelf());

    // The first run ended in a win, after which water is ignored, so losing needs a fresh level
    // with its own volume and collision script.
    playLevel(7);
    GameObject& lake = volume(tags::Water, Vec3(100, 0, 0));
    bus->addComponent<CollisionScript>();
    frames(1);
    driveInto(lake);
    EXPECT_TRUE(state().gameOver);
    EXPECT_TRUE(gameOverPanel->activeSelf());
}

TEST_F(Objectives, ALifterPointIsNotedAndASceneEventCompletesTheLevel) {
    playLevel(8);
    GameObject& pad = volume("Untagged", Vec3(0, -40, 0));
    CheckLevelComplete& check = pad.addComponent<CheckLevelComplete>();
    GameObject& lifter = engine.createObject("Lifter");
    lifter.setTag(std::string(tags::LifterPoint));
    lifter.addComponent<BoxCollider>();
    // The body lets physics report the contact, and without gravity the lifter stays where it is
    // put, inside the pad.
    lifter.addComponent<Rigidbody>().setUseGravity(false);
    lifter.transform().setPosition(Vec3(0, -40, 0));
    frames(3);
    EXPECT_EQ(logged("complete"), 1u);
    EXPECT_FALSE(state().levelComplete);

    bus->transform().setPosition(Vec3(0, -40, 0));
    frames(3);
    // The count is still 1 from the lifter, so the bus entering the same pad has added nothing.
    EXPECT_EQ(logged("complete"), 1u) << "only a lifter point counts";

    check.CallLevelComplete();
    EXPECT_TRUE(state().levelComplete);
    // This way the panel comes on at once, without the six seconds that follow a finish volume.
    EXPECT_TRUE(completePanel->activeSelf());
}

// The gate is entered twice, first with no listeners and then with two. The order of the recorded
// numbers shows that they are called in the order they were added.
TEST_F(Objectives, ACheckpointTellsItsListenersInOrderWhateverEnters) {
    playLevel(5);
    GameObject& gate = volume("Untagged", Vec3(0, 30, 0));
    Checkpoint& checkpoint = gate.addComponent<Checkpoint>();
    frames(1);
    bus->transform().setPosition(Vec3(0, 30, 0));
    frames(3);
    EXPECT_EQ(logged("Activate"), 1u) << "no listener is needed";

    std::vector<int> heard;
    checkpoint.CheckpointActivated.push_back([&] { heard.push_back(1); });
    checkpoint.CheckpointActivated.push_back([&] { heard.push_back(2); });
    // The bus has to leave the gate before it can enter again; staying inside would not count as a
    // second activation.
    bus->transform().setPosition(Vec3(0, 90, 0));
    frames(3);
    bus->transform().setPosition(Vec3(0, 30, 0));
    frames(3);
    EXPECT_EQ(logged("Activate"), 2u);
    EXPECT_EQ(heard, (std::vector<int>{1, 2}));
}

}
}
