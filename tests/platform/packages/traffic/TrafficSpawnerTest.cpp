/*
 * Runs a TrafficSpawner on a small street grid and checks where its cars appear, when they are
 * reused and what it logs when it cannot work. The spawner's own object plays the viewer: look()
 * moves and turns it, and the placing limits are measured from it. The first step after set-up
 * fills the population; after that the tests step the world and read cars(), which lists driving
 * and resting cars alike. Fifty steps make one second.
 */
#include "platform/packages/traffic/TrafficSpawner.h"

#include <map>

#include "platform/packages/traffic/TrafficFixture.h"

namespace trelm::test {
namespace {

using traffic::flat;

// A 240 m square of streets (5 by 5 junctions) and a spawner with two car templates.
class TrafficSpawnerTest : public TrafficWorld {
protected:
    // The limits are nested: clearance 10, spawn minimum 40, hidden 70, radius 90, despawn 110. A
    // car placed at the edge of the radius still has 20 m to go before it counts as left behind.
    TrafficSpawnerTest() {
        useRoads(gridRoads(5));
        for (const char* name : {"Red", "Blue"}) {
            GameObject& t = buildCar(engine, name);
            t.setTag("TrafficCar");
            t.setActive(false);
            templates.push_back(&t);
        }
        GameObject& o = engine.createObject("Spawner");
        spawner = &o.addComponent<TrafficSpawner>();
        for (GameObject* t : templates) spawner->carTemplates.push_back(Ref<GameObject>(*t));
        spawner->population = 12;
        spawner->radiusM = 90;
        spawner->spawnMinDistanceM = 40;
        spawner->hiddenBeyondM = 70;
        spawner->despawnDistanceM = 110;
        spawner->clearanceM = 10;
        spawner->deadCooldownS = 5;
        spawner->setRoads(network);
        // Five junctions over 240 m are 60 m apart, so this is the middle one, and the 90 m radius
        // (30 to 210 on each axis) stays inside the grid.
        look(Vec3(120, 1.5f, 120), Vec2(0, 1));
    }

    void look(Vec3 at, Vec2 heading) {
        spawner->gameObject().transform().setPosition(at);
        spawner->gameObject().transform().setRotation(traffic::headingRotation(heading));
    }
    float fromSpawner(const GameObject& o) const {
        return glm::length(flat(o.transform().position()) - flat(spawner->gameObject().transform().position()));
    }
    // Built afresh on each call, because cars are put away and come back between steps.
    std::vector<TrafficCar*> driving() const {
        std::vector<TrafficCar*> out;
        for (GameObject* o : spawner->cars())
            if (o->activeSelf()) out.push_back(&o->requireComponent<TrafficCar>());
        return out;
    }

    std::vector<GameObject*> templates;
    TrafficSpawner* spawner = nullptr;
};

TEST_F(TrafficSpawnerTest, KeepsItsPopulationOnTheStreetsWithinItsRadiusWithoutCollisions) {
    steps(1);
    ASSERT_EQ(spawner->drivingCars(), 12);
    const std::vector<TrafficCar*> first = driving();
    for (std::size_t i = 0; i < first.size(); ++i) {
        const TrafficCar& c = *first[i];
        EXPECT_LE(fromSpawner(c.gameObject()), spawner->radiusM);
        // The first fill is held to the 10 m clearance only; the 40 m minimum and the view are
        // checked for later placements, in the next test.
        EXPECT_GE(fromSpawner(c.gameObject()), spawner->clearanceM) << "not on top of the player";
        ASSERT_TRUE(c.onRoads());
        EXPECT_LT(network->lane(c.lane()).junction, 0) << "placed on a street, not in a crossing";
        EXPECT_EQ(c.gameObject().tag(), "TrafficCar") << "clones keep the template's tag";
        for (std::size_t k = i + 1; k < first.size(); ++k)
            EXPECT_GE(glm::length(flat(c.gameObject().transform().position()) - flat(first[k]->gameObject().transform().position())),
                      spawner->clearanceM);
    }
    // Forty seconds of driving. Each frame holds only the upper bound on the count; the full
    // twelve are asked for again at the end.
    for (int frame = 0; frame < 50 * 40; ++frame) {
        steps(1);
        const std::vector<TrafficCar*> now = driving();
        ASSERT_LE(now.size(), 12u);
        for (std::size_t i = 0; i < now.size(); ++i) {
            ASSERT_LE(fromSpawner(now[i]->gameObject()), spawner->despawnDistanceM + 1);
            for (std::size_t k = i + 1; k < now.size(); ++k)
                ASSERT_FALSE(overlap(footprint(*now[i]), footprint(*now[k])))
                    << now[i]->gameObject().name() << " and " << now[k]->gameObject().name() << " at frame " << frame;
        }
    }
    EXPECT_EQ(spawner->drivingCars(), 12);
    EXPECT_EQ(spawner->cars().size(), 12u) << "no car made beyond the population, none removed";
}

TEST_F(TrafficSpawnerTest, CarsLeftBehindComeBackAheadOutOfView) {
    look(Vec3(40, 1.5f, 120), Vec2(1, 0));
    steps(1);
    ASSERT_EQ(spawner->drivingCars(), 12);
    const std::vector<GameObject*> made = spawner->cars();
    // A car put away and placed again in one frame shows as a jump.
    std::map<GameObject*, Vec3> was;
    for (GameObject* o : made) was[o] = o->transform().position();

    // Cars were placed up to 90 m around x = 40. One on this street at x = 60 is now 140 m away,
    // past the 110 m limit, while one at x = 120 is 80 m away and within it.
    look(Vec3(200, 1.5f, 120), Vec2(1, 0));  // the camera jumps 160 m east
    int behind = 0, comebacks = 0, ahead = 0;
    for (GameObject* o : made) behind += fromSpawner(*o) > spawner->despawnDistanceM;
    ASSERT_GE(behind, 6);
    for (int frame = 0; frame < 50 * 10; ++frame) {
        steps(1);
        for (GameObject* o : spawner->cars()) {
            // A step lasts 0.02 s, so 20 m in one step would be 1000 m/s: only a car placed anew
            // can show that.
            if (o->activeSelf() && glm::length(o->transform().position() - was[o]) > 20) {
                ++comebacks;
                const Vec3 p = o->transform().position();
                EXPECT_FALSE(spawner->inView(p)) << o->name() << " appeared in view at frame " << frame;
                EXPECT_GE(fromSpawner(*o), spawner->spawnMinDistanceM);
                EXPECT_LE(fromSpawner(*o), spawner->radiusM);
                ahead += p.x > spawner->gameObject().transform().position().x;
            }
            was[o] = o->transform().position();
        }
    }
    EXPECT_GE(comebacks, behind) << "every car left behind came back";
    // Three quarters in whole numbers: with 8 comebacks, 6 ahead pass (24 against 24) and 5 fail
    // (20).
    EXPECT_GE(ahead * 4, comebacks * 3) << "mostly on the streets it is heading for";
    EXPECT_EQ(spawner->cars(), made) << "the same cars, reused";
    for (TrafficCar* c : driving()) EXPECT_LE(fromSpawner(c->gameObject()), spawner->despawnDistanceM);
    EXPECT_EQ(spawner->drivingCars(), 12);
}

TEST_F(TrafficSpawnerTest, ADeadCarRestsWhereItDiedForItsCoolDownThenDrivesAgain) {
    steps(1);
    GameObject& dead = *spawner->cars().front();
    steps(50);
    dead.setActive(false);  // what the game does when a traffic car dies
    const Vec3 where = dead.transform().position();
    // The 5 s cool-down is 250 steps. The loop covers 225 of them, half a second short, and the 50
    // steps after it reach 275, so neither check falls on the exact step of the return.
    const int restSteps = static_cast<int>((spawner->deadCooldownS - 0.5f) * 50);
    for (int i = 0; i < restSteps; ++i) {
        steps(1);
        ASSERT_FALSE(dead.activeSelf()) << "reused at step " << i;
        ASSERT_EQ(spawner->drivingCars(), 11) << "its place stays empty: no clone beyond the population";
    }
    EXPECT_EQ(dead.transform().position(), where) << "it never drove while dead";
    EXPECT_EQ(spawner->cars().size(), 12u);
    steps(50);
    EXPECT_TRUE(dead.activeSelf()) << "back after its cool-down";
    EXPECT_TRUE(dead.requireComponent<TrafficCar>().onRoads());
    EXPECT_NE(dead.transform().position(), where);
    EXPECT_EQ(spawner->drivingCars(), 12);
}

TEST_F(TrafficSpawnerTest, ASpawnerItCannotWorkWithSaysSoAndPlacesNothing) {
    struct Case {
        const char* what;
        std::function<void(TrafficSpawner&)> spoil;
        LogLevel level;
        const char* says;
    } cases[] = {
        {"no templates", [](TrafficSpawner& s) { s.carTemplates.clear(); }, LogLevel::Warning, "no car templates"},
        {"a template that is not a traffic car",
         [this](TrafficSpawner& s) {
             GameObject& plain = engine.createObject("Plain");
             plain.setActive(false);
             s.carTemplates.clear();
             s.carTemplates.push_back(Ref<GameObject>(plain));
         },
         LogLevel::Error, "has no TrafficCar"},
    };
    // Each case starts from a working set-up and spoils one thing before the first step, so that
    // is all that is wrong with the new spawner.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine.log().clear();
        GameObject& o = engine.createObject(std::string("Spawner ") + c.what);
        auto& s = o.addComponent<TrafficSpawner>();
        s.carTemplates = spawner->carTemplates;
        s.setRoads(network);
        c.spoil(s);
        steps(3);
        EXPECT_TRUE(s.cars().empty());
        EXPECT_GE(engine.log().count(c.level), 1u);
        EXPECT_GE(engine.log().count(c.says), 1u);
        // Switched off so it adds nothing to the log of the next case.
        o.setActive(false);
    }
    // Without roads it waits for them, saying so once.
    engine.log().clear();
    auto& bare = engine.createObject("Bare").addComponent<TrafficSpawner>();
    bare.carTemplates = spawner->carTemplates;
    spawner->gameObject().setActive(false);
    steps(3);
    EXPECT_TRUE(bare.cars().empty());
    EXPECT_EQ(engine.log().count("no roads"), 1u);
    // Roads may come late: the next step fills the population, here whatever its default is, since
    // the test never sets it.
    bare.setRoads(network);
    steps(1);
    EXPECT_EQ(bare.drivingCars(), bare.population);
}

}
}
