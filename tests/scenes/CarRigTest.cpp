/*
 * Checks that rigging a drawn model gives a vehicle that settles on its wheels in the pose the
 * model was drawn in. The fixture provides a quiet engine, a wide floor and a spawner; a test
 * spawns a model, rigs it from a preset, lets the physics run and then measures wheels, body and
 * axle roles. A model with no wheels has to be refused with an exception.
 */
#include "scenes/CarRig.h"

#include <gtest/gtest.h>

#include "platform/core/ContentError.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/packages/carphysics/CarController.h"
#include "platform/packages/carphysics/CarPresets.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RaycastVehicle.h"
#include "scenes/ModelSpawner.h"
#include "scenes/models/ModelKit.h"

namespace trelm {
namespace {

class CarRigTest : public ::testing::Test {
protected:
    CarRigTest() {
        engine.log().setEcho(false);
        GameObject& ground = engine.createObject("Ground");
        // The box is 2 high and centred at -1, so its top is at y 0, the height the models stand
        // on.
        ground.transform().setPosition({0, -1, 0});
        ground.addComponent<BoxCollider>().setSize({1000, 2, 1000});
    }
    // Each step is a fiftieth of a second, so steps(100) gives a vehicle two seconds to settle.
    void steps(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(1.0 / 50.0);
    }

    Engine engine;
    ModelSpawner spawner;
};

TEST_F(CarRigTest, RiggedModelsStandWithTheirWheelsWhereTheModelDrewThem) {
    struct Case {
        const char* what;
        Model model;
        CarPreset preset;
    };
    const Case cases[] = {
        {"city bus", ModelKit::bus(), CarPreset::CityBus},
        {"coach on three axles", ModelKit::bus(BusVariant::Coach), CarPreset::CityBus},
        {"enemy car", ModelKit::enemyCar(), CarPreset::EnemyCar},
        {"traffic van", ModelKit::trafficCar(TrafficCarVariant::Van, {1, 1, 1, 1}), CarPreset::TrafficCar},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& root = spawner.spawn(engine.activeScene(), c.model);
        // Vehicles of earlier cases stay in the scene, so each new one goes 20 m further along: x
        // 20, 40, 60, 80.
        root.transform().setPosition({x += 20, 0, 0});
        CarController& car = CarRig::rig(root, c.model, carPreset(c.preset), false);
        steps(100);
        const RaycastVehicle& v = root.requireComponent<RaycastVehicle>();
        EXPECT_EQ(v.wheelsOnGround(), v.wheelCount());
        EXPECT_EQ(car.wheelObjects.size(), static_cast<std::size_t>(v.wheelCount()) * 2);  // rim and tyre
        // Every rim and tyre is back within a few centimetres of where the model put it (the
        // springs are set for an even share of the weight, which three axles do not quite get).
        for (const ModelPart& part : c.model.parts()) {
            // rfind with position 0 finds a match only at the start of the name, so this skips
            // parts that are neither rim nor tyre.
            if (part.name.rfind("Wheel_", 0) != 0 && part.name.rfind("Tyre_", 0) != 0) continue;
            // Measured in the root's own space, so that a small drift or tilt of the whole body
            // does not count against the wheels.
            const Vec3 local = root.transform().inverseTransformPoint(root.requireChild(part.name).transform().position());
            EXPECT_LT(glm::length(local - part.position), 0.03f) << part.name;
        }
        EXPECT_NEAR(root.transform().position().y, 0.0f, 0.03f);
        EXPECT_GT(root.transform().up().y, 0.9999f);
        // Front wheels steer, the rearmost pull, any between do neither.
        int steered = 0, driven = 0;
        // The flags add up as 0 or 1. The coach's middle axle adds to neither sum, so two and two
        // holds for three axles as well.
        for (int i = 0; i < v.wheelCount(); ++i) {
            steered += v.wheel(i).steered;
            driven += v.wheel(i).driven;
            EXPECT_FALSE(v.wheel(i).steered && v.wheel(i).driven);
        }
        EXPECT_EQ(steered, 2);
        EXPECT_EQ(driven, 2);
    }
}

TEST_F(CarRigTest, AModelWithoutWheelsIsRefused) {
    const Model robot = ModelKit::robot();
    GameObject& root = spawner.spawn(engine.activeScene(), robot);
    EXPECT_THROW(CarRig::rig(root, robot, carPreset(CarPreset::CityBus), false), ContentError);
}

}
}
