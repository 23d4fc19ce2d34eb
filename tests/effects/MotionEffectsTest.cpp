/*
 * Checks effects that turn, scroll, blink or switch objects, each in a small scene built for it
 * and run for a known number of frames. Expected values come from frame counts for the fan, which
 * steps once a frame, and from game time for the spin, the scroll and the blink. Other tests feed
 * in a state first, a body's velocity or a stored vehicle number, and then read which objects are
 * active.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "effects/BlinkEffect.h"
#include "effects/FanRotate.h"
#include "effects/ParticlesOnOff.h"
#include "effects/Rotate.h"
#include "effects/TexRepeat.h"
#include "effects/chechbuson.h"
#include "platform/core/World.h"
#include "platform/packages/carphysics/CarController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RaycastVehicle.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/StoreService.h"
#include "state/StoredKeys.h"

namespace trelm::test {
namespace {

using MotionEffects = World;

// The angle between two directions, degrees.
float between(Vec3 a, Vec3 b) { return glm::degrees(std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f))); }

TEST_F(MotionEffects, FanRotateTurnsByItsStepEveryFrameWhateverTheFrameTakes) {
    // 60 steps of 2 degrees give 120 at either frame length; a turn scaled by time would come out
    // four times larger at 15 frames a second than at 60.
    for (double dt : {1.0 / 60, 1.0 / 15}) {
        SCOPED_TRACE(dt);
        GameObject* fan = nullptr;
        load([&](Scene& s) {
            fan = &s.create("Fan");
            fan->transform().setEulerAngles({0, 90, 0});  // its own forward is world +X
            auto& f = fan->addComponent<FanRotate>();
            f.speed = 2;
            f.RotateAxis = FanRotate::Axis::Z;
        });
        frames(60, dt);
        // About its own forward: forward stays, up has turned 120 degrees.
        EXPECT_NEAR(between(fan->transform().forward(), {1, 0, 0}), 0, 0.05f);
        // The turned up direction proves the amount, while the unmoved forward above proves the
        // axis. The starting yaw of 90 sets the object's own axis apart from the world's Z.
        EXPECT_NEAR(between(fan->transform().up(), {0, 1, 0}), 120, 0.05f);
    }
    // Each axis turns about the object's own one; an unknown value means its right.
    const struct {
        int axis;
        Vec3 stays;  // the own direction that does not move
    } axes[] = {{0, {1, 0, 0}}, {1, {0, 1, 0}}, {2, {0, 0, 1}}, {7, {1, 0, 0}}};
    // Here the objects start unrotated, so own and world axes coincide and 4 frames of 5 degrees
    // make a turn of 20.
    for (const auto& a : axes) {
        GameObject* fan = nullptr;
        load([&](Scene& s) {
            fan = &s.create("Fan");
            auto& f = fan->addComponent<FanRotate>();
            f.speed = 5;
            // The cast lets 7, which names no axis, reach the effect as a badly set field would.
            f.RotateAxis = static_cast<FanRotate::Axis>(a.axis);
        });
        frames(4);
        EXPECT_NEAR(between(fan->transform().rotation() * a.stays, a.stays), 0, 0.05f) << a.axis;
        EXPECT_NEAR(glm::degrees(glm::angle(fan->transform().rotation())), 20, 0.05f) << a.axis;
    }
}

TEST_F(MotionEffects, RotateSpinsAboutTheVerticalAndKeepsItsTilt) {
    GameObject* top = nullptr;
    load([&](Scene& s) {
        top = &s.create("Top");
        // The tilt tells the two kinds of spin apart: about the world's vertical, x stays 30 while
        // y grows; about the object's own up, the tilt would not hold.
        top->transform().setEulerAngles({30, 0, 0});
        top->addComponent<Rotate>();
    });
    frames(90);  // 1.5 s at 100 degrees a second
    const Vec3 e = top->transform().eulerAngles();
    EXPECT_NEAR(e.x, 30, 0.01f);
    EXPECT_NEAR(e.y, 150, 0.05f);
    EXPECT_NEAR(e.z, 0, 0.01f);
}

TEST_F(MotionEffects, TexRepeatScrollsItsOwnCopyWithGameTimeAndStandsAtSpeedZero) {
    auto shared = std::make_shared<Material>("Belt");
    TexRepeat *moving = nullptr, *still = nullptr;
    MeshRenderer* bystander = nullptr;
    load([&](Scene& s) {
        // Looping over the addresses of the two pointers fills both, and both renderers start from
        // the same shared material.
        for (auto* which : {&moving, &still}) {
            GameObject& o = s.create(which == &moving ? "Moving" : "Still");
            o.addComponent<MeshRenderer>().setSharedMaterial(shared);
            *which = &o.addComponent<TexRepeat>();
        }
        // The other one is left at its default speed, and its offset is expected to stay at zero.
        moving->speed = 0.5f;
        bystander = &s.create("Bystander").addComponent<MeshRenderer>();
        bystander->setSharedMaterial(shared);
    });
    frames(60);
    // Reads the material actually drawn, which for a scrolling object is its own copy and not the
    // shared one.
    const auto offset = [](TexRepeat* t) {
        return t->gameObject().getComponent<MeshRenderer>()->drawnMaterial()->textureOffset("_MainTex");
    };
    EXPECT_NEAR(offset(moving).x, 0.5f * static_cast<float>(engine.time().time()), 1e-5f);
    EXPECT_EQ(offset(moving).y, 0);
    EXPECT_EQ(offset(still), Vec2(0, 0));
    // If the effect wrote to the shared material, this and the bystander would scroll along with
    // it.
    EXPECT_EQ(shared->textureOffset("_MainTex"), Vec2(0, 0));
    EXPECT_EQ(bystander->drawnMaterial()->textureOffset("_MainTex"), Vec2(0, 0));
    const Vec2 before = offset(moving);
    // With the time scale at 0 frames still run, but game time stands, and so must the offset.
    engine.time().setTimeScale(0);
    frames(30);
    EXPECT_EQ(offset(moving), before) << "paused";
}

TEST_F(MotionEffects, ParticlesShowOnlyAboveHalfAKilometreAnHour) {
    Rigidbody* body = nullptr;
    GameObject* particles = nullptr;
    load([&](Scene& s) {
        GameObject& car = s.create("Car");
        car.addComponent<BoxCollider>().setSize({2, 1, 4});
        body = &car.addComponent<Rigidbody>();
        // Without gravity, sleep or driving input, the velocity set before each frame is what the
        // effect gets to read.
        body->setUseGravity(false);
        body->setSleepThreshold(0);
        car.addComponent<RaycastVehicle>();
        car.addComponent<CarController>().useAxes = false;
        // The particles are a child of the car and exist before the effect is added to it.
        particles = &s.create("Particles", &car);
        car.addComponent<ParticlesOnOff>();
    });
    // The limit itself, 0.5, counts as hidden. The order goes back and forth over it so that
    // switching on and switching off are both seen.
    const struct {
        float kmh;
        bool shown;
    } cases[] = {{0, false}, {0.6f, true}, {0.4f, false}, {0.5f, false}, {0.51f, true}, {30, true}, {0, false}};
    for (const auto& c : cases) {
        // Velocity is in metres a second, so 0.5 km/h is set as about 0.139.
        body->setVelocity({0, 0, c.kmh / 3.6f});
        frames(1);
        EXPECT_EQ(particles->activeSelf(), c.shown) << c.kmh << " km/h";
    }
}

TEST_F(MotionEffects, BlinkShowsAndHidesTheMeshEveryHalfSecond) {
    MeshRenderer* mesh = nullptr;
    load([&](Scene& s) {
        GameObject& o = s.create("Lamp");
        mesh = &o.addComponent<MeshRenderer>();
        // It starts hidden, so the first sample of 1 shows that the effect, not the scene, turned
        // it on.
        mesh->setEnabled(false);
        o.addComponent<BlinkEffect>();
    });
    std::string seen;
    for (int i = 0; i < 120; ++i) {
        frames(1);
        // Samples fall on frames 8, 23, 38, 53 and so on, well away from the switches at each half
        // second, so a frame of drift cannot change the string.
        if (i % 15 == 7) seen += mesh->enabled() ? '1' : '0';
    }
    EXPECT_EQ(seen, "11001100");  // every quarter second, for two seconds
}

TEST_F(MotionEffects, TheChosenVehiclesModelShowsAndTheOthersKeepTheirState) {
    // Number 3 is past the last of the three models, so the first is shown and a warning logged.
    // Model 2 stays on throughout because the effect does not switch off the ones not chosen.
    const struct {
        int vehicle;
        std::vector<bool> active;  // the third model starts on
        bool warns;
    } cases[] = {{0, {true, false, true}, false}, {1, {false, true, true}, false}, {3, {true, false, true}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vehicle);
        // The warnings are counted per case, so earlier ones must go.
        engine.log().clear();
        // Stored before loading, so the value is there when the script starts.
        engine.service<StoreService>().store().setInt(keys::VehicleNumber, c.vehicle);
        chechbuson* show = nullptr;
        load([&](Scene& s) {
            GameObject& holder = s.create("Holder");
            show = &holder.addComponent<chechbuson>();
            for (int i = 0; i < 3; ++i) {
                GameObject& m = s.create("Bus" + std::to_string(i), &holder);
                m.setActive(i == 2);
                show->_bus.push_back(Ref<GameObject>(m));
            }
        });
        frames(1);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(show->_bus[static_cast<std::size_t>(i)]->activeSelf(), c.active[i]) << i;
        EXPECT_EQ(logged("VehicleNumber holds"), c.warns ? 1u : 0u);
    }
}

}
}
