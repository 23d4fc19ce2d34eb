#include "platform/packages/carphysics/CarController.h"

#include <cmath>

#include "platform/input/Input.h"
#include "platform/packages/carphysics/CarMath.h"
#include "platform/packages/carphysics/CarPresets.h"
#include "support/World.h"
#include "platform/physics/RaycastVehicle.h"

namespace trelm::test {
namespace {

constexpr float kWheelRadius = 0.5f;

// A bus as the model kit draws one: 10 m long, axles at z 3.2 and -3.0, a 2.1 m track and
// 0.5 m wheels; the body's box rides 0.5 m clear of the road. Front wheels steer, rear ones pull.
GameObject& makeBus(Engine& engine, Vec3 position, bool useAxes, CarPreset preset = CarPreset::CityBus) {
    const CarTuning& t = carPreset(preset);
    GameObject& bus = engine.createObject("Bus");
    bus.transform().setPosition(position);
    auto& box = bus.addComponent<BoxCollider>();
    box.setSize(Vec3(2.5f, 2.4f, 10.0f));
    box.setCenter(Vec3(0.0f, 1.7f, 0.0f));
    auto& rb = bus.addComponent<Rigidbody>();
    rb.setCenterOfMass(Vec3(0.0f, 1.0f, 0.0f));
    auto& vehicle = bus.addComponent<RaycastVehicle>();
    auto& car = bus.addComponent<CarController>();
    car.tuning = t;
    car.useAxes = useAxes;
    for (float z : {3.2f, -3.0f})
        for (float x : {1.05f, -1.05f}) {
            const int i = vehicle.addWheel(placedWheel(t, Vec3(x, kWheelRadius, z), kWheelRadius, 4, z > 0, z < 0));
            GameObject& w = engine.createObject("Wheel" + std::to_string(i), &bus);
            w.transform().setLocalPosition(Vec3(x, kWheelRadius, z));
            car.addWheelObject(w, i);
        }
    return bus;
}

class CarControllerTest : public World {
protected:
    void SetUp() override {
        World::SetUp();
        groundBox(0.0f, Vec3(1000.0f, 2.0f, 1000.0f));
    }
    GameObject& bus(Vec3 position = Vec3(0.0f), bool useAxes = false) {
        GameObject& b = makeBus(engine, position, useAxes);
        steps(100);  // settle on the springs
        return b;
    }
    static CarController& car(GameObject& o) { return o.requireComponent<CarController>(); }
    static RaycastVehicle& vehicle(GameObject& o) { return o.requireComponent<RaycastVehicle>(); }
    static float heading(const GameObject& o) {
        const Vec3 f = o.transform().forward();
        return glm::degrees(std::atan2(f.x, f.z));
    }
    // Steps until the car is slower than 0.1 km/h; returns the steps taken.
    int stepsToStop(GameObject& o, int limit = 2000) {
        int n = 0;
        while (std::abs(car(o).forwardSpeedKmh()) > 0.1f && n < limit) {
            steps(1);
            ++n;
        }
        return n;
    }
};

TEST_F(CarControllerTest, ABusAtRestStandsOnItsWheelsAndReadsStill) {
    GameObject& b = bus();
    RaycastVehicle& v = vehicle(b);
    EXPECT_EQ(v.wheelsOnGround(), 4);
    // The model's wheel centres sit 0.5 m up, so loaded wheels land there and the body's origin
    // stays near the road (a few cm off, as the centre of mass is not centred between the axles).
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(v.wheelPosition(i).y, kWheelRadius, 0.005f) << i;
    EXPECT_NEAR(b.transform().position().y, 0.0f, 0.05f);
    EXPECT_NEAR(body(b).mass(), carPreset(CarPreset::CityBus).massKg, 1e-3f);
    // Parked means below the 0.5 km/h that would start a moving car's effects.
    steps(100);
    EXPECT_LT(car(b).currentSpeedKmh(), 0.05f);
    EXPECT_NEAR(b.transform().position().z, 0.0f, 0.01f);
}

TEST_F(CarControllerTest, FullThrottlePullsToAPlausibleSpeedAndTheBrakeStopsIt) {
    GameObject& b = bus();
    CarController& c = car(b);
    c.setThrottle(1.0f);
    steps(15 * 50);
    const float top = c.forwardSpeedKmh();
    EXPECT_GT(top, 40.0f);
    EXPECT_LT(top, 100.0f);
    // The reading is the body's own speed.
    EXPECT_NEAR(c.currentSpeedKmh(), glm::length(body(b).velocity()) * 3.6f, 1e-3f);
    EXPECT_NEAR(c.currentSpeedKmh(), top, 0.5f);
    EXPECT_NEAR(heading(b), 0.0f, 0.5f);

    // Full brake: the preset's 60 kN stop 10 t at about 6 m/s², so within (v² / 2a) of road
    // for a deceleration between 3 and 9 m/s².
    const float z0 = b.transform().position().z;
    const float v0 = msFromKmh(top);
    c.setThrottle(0.0f);
    c.setBrake(1.0f);
    const int n = stepsToStop(b);
    const float distance = b.transform().position().z - z0;
    EXPECT_LT(distance, v0 * v0 / (2.0f * 3.0f));
    EXPECT_GT(distance, v0 * v0 / (2.0f * 9.0f));
    EXPECT_LT(n, 300);
    steps(100);
    EXPECT_LT(c.currentSpeedKmh(), 0.1f);
}

TEST_F(CarControllerTest, PullingBackBrakesFirstThenReversesAtReverseSpeed) {
    GameObject& b = bus();
    CarController& c = car(b);
    c.setThrottle(1.0f);
    steps(5 * 50);
    ASSERT_GT(c.forwardSpeedKmh(), 15.0f);
    c.setThrottle(-1.0f);
    const int n = stepsToStop(b);
    EXPECT_LT(n, 200);
    // The brake pedal held on: once stopped it reverses, no faster than reverse allows.
    steps(20 * 50);
    EXPECT_LT(c.forwardSpeedKmh(), -5.0f);
    EXPECT_GT(c.forwardSpeedKmh(), -carPreset(CarPreset::CityBus).reverseTopSpeedKmh - 0.5f);
    EXPECT_NEAR(heading(b), 0.0f, 0.5f);
}

TEST_F(CarControllerTest, SteeringRightTurnsTheBusRightAndLeftTurnsItLeft) {
    for (float steer : {1.0f, -1.0f}) {
        SCOPED_TRACE(steer);
        GameObject& b = bus(Vec3(steer * 60.0f, 0.0f, 0.0f));
        CarController& c = car(b);
        c.setThrottle(0.6f);
        steps(100);
        c.setSteer(steer);
        steps(150);
        EXPECT_GT(heading(b) * steer, 30.0f);
        EXPECT_GT((b.transform().position().x - steer * 60.0f) * steer, 2.0f);
        // Still on its wheels through the turn.
        EXPECT_GT(b.transform().up().y, 0.97f);
        EXPECT_EQ(vehicle(b).wheelsOnGround(), 4);
        engine.destroy(b);
        steps(1);
    }
}

TEST_F(CarControllerTest, SteeringTurnsAtItsRateAndNarrowsAtSpeed) {
    GameObject& b = bus();
    CarController& c = car(b);
    const CarTuning& t = c.tuning;
    c.setSteer(1.0f);
    steps(1);
    EXPECT_NEAR(c.steerDeg(), t.steerRateDegPerS * static_cast<float>(kStep), 1e-3f);
    steps(50);
    EXPECT_NEAR(c.steerDeg(), t.maxSteerDeg, 0.1f);
    EXPECT_NEAR(vehicle(b).steering(0), c.steerDeg(), 1e-3f);
    EXPECT_EQ(vehicle(b).steering(2), 0.0f);
    // Straight and fast: the same full lock gives less.
    c.setSteer(0.0f);
    c.setThrottle(1.0f);
    steps(12 * 50);
    ASSERT_GT(c.forwardSpeedKmh(), 50.0f);
    c.setSteer(1.0f);
    c.setThrottle(0.0f);
    steps(50);
    EXPECT_NEAR(c.steerDeg(), steerLimitDeg(t, c.forwardSpeedKmh()), 0.5f);
    EXPECT_LT(c.steerDeg(), t.maxSteerDeg * 0.8f);
}

TEST_F(CarControllerTest, TheHandbrakeHoldsTheRearWheelsAndCutsTheEngine) {
    GameObject& b = bus();
    CarController& c = car(b);
    c.setThrottle(1.0f);
    steps(4 * 50);
    c.setHandbrake(true);
    steps(1);
    RaycastVehicle& v = vehicle(b);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(v.engineForce(i), 0.0f) << i;
    EXPECT_EQ(v.brake(0), carPreset(CarPreset::CityBus).coastBrakeForceN / 4.0f);
    EXPECT_GT(v.brake(2), 10000.0f);
    stepsToStop(b);
    steps(50);
    // Throttle still held, yet the bus stays put.
    EXPECT_LT(c.currentSpeedKmh(), 0.1f);
}

TEST_F(CarControllerTest, TheAxesAndCodeDriveTheSameWay) {
    // Two worlds built alike, one bus read from the named axes, one driven in code.
    Engine other;
    GameObject& g = other.createObject("Ground");
    g.transform().setPosition(Vec3(0.0f, -1.0f, 0.0f));
    g.addComponent<BoxCollider>().setSize(Vec3(1000.0f, 2.0f, 1000.0f));
    GameObject& byAxes = makeBus(other, Vec3(0.0f), true);
    GameObject& byCode = makeBus(engine, Vec3(0.0f), false);
    Input& in = other.service<Input>();
    struct Leg {
        float throttle, steer;
        int frames;
    };
    for (const Leg& leg : {Leg{1.0f, 0.0f, 150}, Leg{0.8f, 0.5f, 100}, Leg{-1.0f, -1.0f, 150}, Leg{0.0f, 0.0f, 50}}) {
        in.setAxis("Vertical", "test", leg.throttle);
        in.setAxis("Horizontal", "test", leg.steer);
        car(byCode).setThrottle(leg.throttle);
        car(byCode).setSteer(leg.steer);
        for (int i = 0; i < leg.frames; ++i) {
            other.runFrame(kStep);
            engine.runFrame(kStep);
        }
    }
    EXPECT_GT(glm::length(byCode.transform().position()), 10.0f);
    EXPECT_EQ(byAxes.transform().position(), byCode.transform().position());
    EXPECT_EQ(byAxes.transform().rotation(), byCode.transform().rotation());
    EXPECT_EQ(car(byAxes).steerDeg(), car(byCode).steerDeg());

    // With the handbrake button held the axis-driven bus stops like one braked in code.
    in.setButton("Handbrake", "test", true);
    car(byCode).setHandbrake(true);
    for (int i = 0; i < 100; ++i) {
        other.runFrame(kStep);
        engine.runFrame(kStep);
    }
    EXPECT_EQ(byAxes.transform().position(), byCode.transform().position());
}

TEST_F(CarControllerTest, WheelObjectsSitOnTheRoadTurnAndSpin) {
    GameObject& b = bus();
    CarController& c = car(b);
    GameObject& frontRight = *c.wheelObjects[0];
    GameObject& rearRight = *c.wheelObjects[2];
    EXPECT_NEAR(frontRight.transform().position().y, kWheelRadius, 0.005f);
    EXPECT_NEAR(frontRight.transform().localPosition().x, 1.05f, 1e-3f);
    EXPECT_NEAR(frontRight.transform().localPosition().z, 3.2f, 1e-3f);

    c.setSteer(1.0f);
    c.setThrottle(0.5f);
    steps(30);
    // The axle is what steering turns (spin leaves it be): the front one turns right by the
    // steering angle, the rear one stays across the bus.
    const Vec3 busRight = b.transform().right();
    const Vec3 frontAxle = frontRight.transform().right();
    EXPECT_NEAR(glm::degrees(std::acos(glm::clamp(glm::dot(busRight, frontAxle), -1.0f, 1.0f))), c.steerDeg(), 0.5f);
    EXPECT_GT(glm::cross(busRight, frontAxle).y, 0.0f);
    EXPECT_NEAR(glm::dot(rearRight.transform().right(), b.transform().forward()), 0.0f, 1e-3f);
    // Rolling on, the wheel turns about its axle and its centre is the physics wheel's.
    const Quat before = rearRight.transform().rotation();
    steps(5);
    EXPECT_LT(std::abs(glm::dot(before, rearRight.transform().rotation())), 0.99999f);
    EXPECT_NEAR(glm::dot(rearRight.transform().up(), b.transform().right()), 0.0f, 1e-3f);
    EXPECT_LT(glm::length(rearRight.transform().position() - vehicle(b).wheelPosition(2)), 1e-5f);
    EXPECT_NEAR(rearRight.transform().position().y, kWheelRadius, 0.02f);
}

TEST_F(CarControllerTest, AWheelObjectKeepsItsOwnRestRotation) {
    GameObject& b = makeBus(engine, Vec3(0.0f), false);
    CarController& c = car(b);
    // A left wheel modelled facing outwards: turned half a turn about the up axis.
    GameObject& left = *c.wheelObjects[1];
    left.transform().setLocalRotation(glm::angleAxis(glm::radians(180.0f), Vec3(0, 1, 0)));
    steps(100);
    const Vec3 outward = left.transform().forward();
    EXPECT_NEAR(outward.z, -1.0f, 1e-3f);
    c.setSteer(-1.0f);
    steps(20);
    // Steering left turns this mirrored wheel's axle left with the others.
    const Vec3 axle = -left.transform().right();
    EXPECT_LT(glm::cross(b.transform().right(), axle).y, -0.1f);
    EXPECT_NEAR(glm::dot(left.transform().right(), c.wheelObjects[0]->transform().right()), -1.0f, 1e-3f);
}

TEST_F(CarControllerTest, AControllerWithoutWheelsLogsAndGoesOn) {
    GameObject& lone = object("Lone");
    lone.addComponent<Rigidbody>();
    lone.addComponent<CarController>();
    steps(3);
    EXPECT_GE(engine.log().count("RaycastVehicle"), 1u);
    EXPECT_GE(engine.log().count(LogLevel::Error), 1u);
}

}
}

namespace trelm::test {
namespace {

// Enemy cars and traffic are clones of one template: a copy must drive like the original.
TEST_F(CarControllerTest, AClonedCarKeepsItsTuningWheelsAndWheelObjects) {
    GameObject& original = bus();
    car(original).tuning.maxEngineForceN = 12345.0f;
    GameObject& copy = engine.instantiate(original, Vec3(30.0f, 0.0f, 0.0f), Quat(1, 0, 0, 0));
    CarController& c = car(copy);
    EXPECT_FLOAT_EQ(c.tuning.maxEngineForceN, 12345.0f);
    EXPECT_EQ(vehicle(copy).wheelCount(), vehicle(original).wheelCount());
    ASSERT_EQ(c.wheelObjects.size(), car(original).wheelObjects.size());
    for (std::size_t i = 0; i < c.wheelObjects.size(); ++i)
        EXPECT_EQ(c.wheelObjects[i]->parent(), &copy) << "wheel object " << i << " belongs to the copy";
}

}
}
