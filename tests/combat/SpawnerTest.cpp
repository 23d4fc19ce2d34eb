/*
 * Runs a Spawner frame by frame and checks when its copies appear, how many are let in, and where
 * and at what scale they land. The fixture loads a scene with an inactive template and a marker
 * carrying the spawner; a test may then adjust the spawner before the first frame runs. Results
 * are read back through the engine by the "Enemy" tag, so the template must stay inactive to keep
 * out of the counts.
 */
#include "combat/Spawner.h"

#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"

namespace trelm::test {
namespace {

class Spawning : public World {
protected:
    // A marker with a renderer and a spawner of an inactive template tagged "Enemy".
    Spawner& spawner(int framesBetween, float cap, int scatter = 0) {
        Spawner* out = nullptr;
        load([&](Scene& s) {
            GameObject& model = s.create("Drone");
            model.setTag("Enemy");
            model.transform().setLocalScale(Vec3(2, 3, 4));
            // The template carries the tag too, so this is what lets the first case expect a
            // population of 0.
            model.setActive(false);
            GameObject& marker = s.create("Marker");
            marker.transform().setPosition(Vec3(100, 0, -50));
            marker.addComponent<MeshRenderer>();
            out = &marker.addComponent<Spawner>();
            out->Objectman = &model;
            out->timeSpawnMax = framesBetween;
            out->enemyCount = cap;
            out->radiun = scatter;
        });
        // The reference belongs to the scene just loaded, so a test that calls this again must use
        // the new one.
        return *out;
    }
    std::size_t population() { return engine.countWithTag("Enemy"); }
};

TEST_F(Spawning, TopsThePopulationUpAtItsIntervalUpToTheCap) {
    struct Case {
        const char* name;
        int framesBetween;
        float cap;
        int framesRun;
        std::size_t expected;
    };
    // An interval of 25 over 74 frames yields copies at 25 and 50, one frame short of the third.
    // With a cap of 2.5, populations of 0, 1 and 2 are below it and let a copy in, while 3 is not.
    const Case cases[] = {
        {"0 frames means every 10", 0, 3, 9, 0},
        {"the first copy on frame 10", 0, 3, 10, 1},
        {"three by frame 30, then full", 0, 3, 100, 3},
        {"a negative interval means 10 too", -5, 3, 20, 2},
        {"an interval of 25", 25, 5, 74, 2},
        {"a fractional cap of 2.5 lets three in", 1, 2.5f, 50, 3},
        {"a cap of 0 spawns nothing", 1, 0, 50, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        spawner(c.framesBetween, c.cap);
        frames(c.framesRun);
        EXPECT_EQ(population(), c.expected);
    }
}

TEST_F(Spawning, ACopyFollowsInTheFirstFrameAfterOneIsGone) {
    Spawner& s = spawner(0, 3);
    frames(100);
    ASSERT_EQ(population(), 3u);
    // The third copy came on frame 30, so by frame 100 the counter has run about 70 frames since.
    EXPECT_GE(s.timeSpawn, 70.0f);  // it kept counting while full
    engine.destroy(*engine.findWithTag("Enemy"));
    EXPECT_EQ(population(), 2u);  // a pending removal no longer counts
    // The counter is already past the interval of 10, so one frame is enough to refill and to
    // reset it.
    frames(1);
    EXPECT_EQ(population(), 3u);
    EXPECT_EQ(s.timeSpawn, 0.0f);
}

TEST_F(Spawning, CopiesDropTwentyMetresUpWithinTheScatterStretchedAlongX) {
    Spawner& s = spawner(1, 40, 6);
    frames(1);
    EXPECT_FALSE(s.gameObject().requireComponent<MeshRenderer>().enabled());  // the marker is hidden
    // One copy a frame: 41 frames in all are enough for a cap of 40.
    frames(40);
    ASSERT_EQ(population(), 40u);
    for (GameObject* o : engine.findAllWithTag("Enemy")) {
        const Vec3 p = o->transform().position(), scale = o->transform().localScale();
        EXPECT_EQ(p.y, 20.0f);
        // The marker stands at x 100 and z -50, so these are offsets from it. A scatter of 6 may
        // give -6 but not 6.
        EXPECT_GE(p.x - 100, -6.0f);
        EXPECT_LE(p.x - 100, 5.0f);
        EXPECT_GE(p.z + 50, -6.0f);
        EXPECT_LE(p.z + 50, 5.0f);
        EXPECT_GE(scale.x, 5.0f);
        EXPECT_LE(scale.x, 19.0f);
        EXPECT_EQ(scale.x, std::floor(scale.x));
        EXPECT_EQ(scale.y, 2.0f);  // the template's former x scale
        EXPECT_EQ(scale.z, 2.0f);
        EXPECT_EQ(o->transform().rotation(), Quat(1, 0, 0, 0));
    }
}

TEST_F(Spawning, VehiclesKeepTheirScaleWhenScatterScaleIsOff) {
    Spawner& s = spawner(1, 5);
    // Set after loading but before any frame, so the first copy already obeys it.
    s.scatterScale = false;
    frames(10);
    ASSERT_EQ(population(), 5u);
    for (GameObject* o : engine.findAllWithTag("Enemy")) EXPECT_EQ(o->transform().localScale(), Vec3(2, 3, 4));
}

TEST_F(Spawning, WithoutATemplateNothingHappens) {
    Spawner& s = spawner(1, 5);
    s.Objectman = nullptr;
    frames(20);
    EXPECT_EQ(population(), 0u);
    EXPECT_EQ(logged("error"), 0u);
}

}
}
