#include <cmath>

#include <gtest/gtest.h>

#include "input/CameraRotateEffect.h"
#include "input/CameraRotateEffect2.h"
#include "platform/core/World.h"

namespace trelm::test {
namespace {

// A camera 10 m from a target at the origin, looking at it.
class CameraEffects : public World {
protected:
    template <class Effect>
    Effect& camera(float speed) {
        Effect* effect = nullptr;
        load([&](Scene& s) {
            target = &s.create("Target");
            cam = &s.create("Camera");
            cam->transform().setPosition({0, 0, -10});
            cam->transform().lookAt({0, 0, 0});
            effect = &cam->addComponent<Effect>();
            effect->speed = speed;
            effect->target = target;
        });
        return *effect;
    }
    float distance() const { return glm::length(cam->transform().position()); }
    // Where round the target the camera stands, degrees from -Z towards +X.
    float bearing() const {
        const Vec3 p = cam->transform().position();
        return glm::degrees(std::atan2(p.x, -p.z));
    }
    void seconds(double s) { frames(static_cast<int>(std::lround(s * 60))); }

    GameObject* target = nullptr;
    GameObject* cam = nullptr;
};

TEST_F(CameraEffects, BackingAwayLastsFourPointTwoSecondsOfGameTime) {
    camera<CameraRotateEffect>(0);
    seconds(2);
    EXPECT_NEAR(distance(), 10 + 2 * 1.05f, 0.03f);
    seconds(2.1);  // 4.1 s
    EXPECT_NEAR(distance(), 10 + 4.1f * 1.05f, 0.03f);
    seconds(0.2);  // the call by name came at 4.2 s
    const float stopped = distance();
    EXPECT_NEAR(stopped, 10 + 4.2f * 1.05f, 0.03f);
    seconds(3);
    EXPECT_FLOAT_EQ(distance(), stopped);
    // Still looking at the target.
    EXPECT_NEAR(glm::dot(cam->transform().forward(), glm::normalize(-cam->transform().position())), 1.0f, 1e-5f);
}

TEST_F(CameraEffects, FrozenTimeHoldsTheCameraAndTheBackingClock) {
    camera<CameraRotateEffect>(2);
    engine.time().setTimeScale(0);
    seconds(6);
    EXPECT_FLOAT_EQ(distance(), 10);
    engine.time().setTimeScale(1);
    seconds(1);
    EXPECT_GT(distance(), 10.9f) << "still backing away once time runs again";
}

TEST_F(CameraEffects, TheOrbitKeepsItsDistanceAndGoesTheWayItsSpeedSays) {
    for (float speed : {3.0f, -3.0f}) {
        SCOPED_TRACE(speed);
        camera<CameraRotateEffect2>(speed);
        seconds(10);
        // Each step along the tangent adds only its square to the radius's.
        EXPECT_NEAR(distance(), 10, 0.1f);
        // 30 m of arc on a 10 m circle is about 172 degrees, to the camera's right for a positive speed.
        EXPECT_NEAR(bearing(), speed > 0 ? 171 : -171, 3) << "from behind the target round to its far side";
        EXPECT_NEAR(glm::dot(cam->transform().forward(), glm::normalize(-cam->transform().position())), 1.0f, 1e-5f);
    }
}

}
}
