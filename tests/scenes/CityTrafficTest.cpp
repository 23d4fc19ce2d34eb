/*
 * Runs a generated city with sixteen traffic cars for forty simulated seconds and watches that
 * they stay active, keep to their lanes, take turns at junctions and do not run into one another.
 * The spawner hangs under a still camera, and the test reads the cars from it on each frame.
 * Contact is judged from the cars' lengths and widths on the ground, not from the physics.
 */
#include "scenes/CityTraffic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/packages/traffic/TrafficCar.h"
#include "platform/packages/traffic/TrafficRoads.h"
#include "platform/packages/traffic/TrafficSpawner.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RaycastVehicle.h"
#include "scenes/ModelSpawner.h"
#include "scenes/models/ModelKit.h"

namespace trelm {
namespace {

using traffic::flat;

// Tests two rectangles on the ground for a separating axis. If their shadows on any of the four
// side directions do not meet, the cars are apart; if all four meet, they overlap.
bool overlap(const TrafficCar& a, const TrafficCar& b) {
    auto axes = [](const TrafficCar& c) {
        const Vec3 f = c.gameObject().transform().forward();
        // Flattened and made unit length again, since a car pitched up or down has a shorter
        // forward on the ground.
        const Vec2 fwd = glm::normalize(Vec2(f.x, f.z));
        return std::pair<Vec2, Vec2>{fwd, traffic::rightOf(fwd)};
    };
    const auto [af, ar] = axes(a);
    const auto [bf, br] = axes(b);
    const Vec2 d = flat(b.gameObject().transform().position()) - flat(a.gameObject().transform().position());
    for (Vec2 axis : {af, ar, bf, br}) {
        // Half the length of the car's shadow on this axis. For two cars 4 m long in line, 5 m
        // between centres, the halves add up to 4, less than 5, so there is a gap.
        const float ra = 0.5f * a.lengthM * std::abs(glm::dot(af, axis)) + 0.5f * a.widthM * std::abs(glm::dot(ar, axis));
        const float rb = 0.5f * b.lengthM * std::abs(glm::dot(bf, axis)) + 0.5f * b.widthM * std::abs(glm::dot(br, axis));
        if (std::abs(glm::dot(d, axis)) > ra + rb) return false;
    }
    return true;
}

TEST(CityTrafficTest, TheCitysTrafficDrivesItsStreetsWithoutRunningIntoItself) {
    Engine engine;
    engine.log().setEcho(false);
    Scene& scene = engine.activeScene();
    const std::vector<CityPlacement> city = ModelKit::cityLayout(7, 4, 4);
    ModelSpawner models;
    GameObject& ground = scene.create("Ground");
    ground.transform().setPosition({0, -1, 0});
    ground.addComponent<BoxCollider>().setSize({1000, 2, 1000});
    GameObject& camera = scene.create("Camera");
    camera.transform().setPosition({3, 12, -80});
    camera.transform().setEulerAngles({20, 0, 0});
    GameObject& spawnerObject = CityTraffic::build(scene, models, city, 16);
    // As the gameplay controller does: the spawner rides under the camera.
    spawnerObject.setParent(&camera, false);
    auto& spawner = spawnerObject.requireComponent<TrafficSpawner>();

    std::set<int> turnsTaken;
    // 2400 frames at sixty a second.
    for (int frame = 0; frame < 60 * 40; ++frame) {
        engine.runFrame(1.0 / 60.0);
        std::vector<TrafficCar*> cars;
        for (GameObject* o : spawner.cars())
            if (o->activeSelf()) cars.push_back(&o->requireComponent<TrafficCar>());
        ASSERT_EQ(cars.size(), 16u) << "frame " << frame;
        // The number of cars is checked on each frame; the lane and pair checks run on every
        // third, twenty times a second.
        if (frame % 3) continue;
        for (std::size_t i = 0; i < cars.size(); ++i) {
            const TrafficCar& c = *cars[i];
            ASSERT_TRUE(c.onRoads()) << c.gameObject().name() << " frame " << frame;
            const Lane& lane = spawner.roads()->network().lane(c.lane());
            // Cars may stray further from the middle of a lane on a turn, a metre against 0.6 on a
            // street.
            ASSERT_LT(std::abs(c.laneLateralM()), lane.junction >= 0 ? 1.0f : 0.6f) << "off its lane at frame " << frame;
            // Kept as a set of lane numbers, so the final count is of different turn lanes and not
            // of how often they were driven.
            if (lane.turn != traffic::Turn::Straight) turnsTaken.insert(c.lane());
            // Starting after i compares each pair once: 120 pairs for sixteen cars.
            for (std::size_t k = i + 1; k < cars.size(); ++k)
                ASSERT_FALSE(overlap(c, *cars[k])) << c.gameObject().name() << " hit " << cars[k]->gameObject().name() << " at frame " << frame;
        }
    }
    EXPECT_GE(turnsTaken.size(), 4u) << "cars turn at junctions";
    EXPECT_EQ(spawner.cars().size(), 16u);
    for (GameObject* o : spawner.cars()) {
        EXPECT_EQ(o->tag(), kTrafficCarTag);
        EXPECT_EQ(o->requireComponent<RaycastVehicle>().wheelCount(), 4) << "clones keep their wheels";
    }
}

}
}
