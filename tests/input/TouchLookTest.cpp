#include "input/TouchLook.h"

#include "gameplay/LevelFixture.h"
#include "platform/input/Input.h"
#include "platform/packages/chasecam/ChaseCamera.h"
#include "platform/packages/joystick/VirtualButton.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace trelm::test {
namespace {

// A level with the bus's driving rig behind a body, the touch look wired to it, and a fire button
// in the bottom-right corner of a 1280x720 screen (centred on 1200, 640).
class TouchLookTest : public Level {
protected:
    TouchLookTest() {
        extraBuild = [this](Scene& s) {
            GameObject& body = s.create("Body");
            GameObject& rig = s.create("Rig");
            cam = &rig.addComponent<ChaseCamera>();
            cam->usePreset(ChasePreset::DrivingBus);
            cam->target = &body;
            look = &s.create("TouchLook").addComponent<TouchLook>();
            look->busCam = cam;
            GameObject& screen = s.create("Screen");
            screen.addComponent<Canvas>();
            RectTransform::of(screen);
            GameObject& fire = s.create("Fire", &screen);
            RectTransform::of(fire).place({1, 0}, {-20, 20}, {120, 120});
            fire.addComponent<Image>();
            fire.addComponent<VirtualButton>();
        };
    }
    Input& input() { return engine.service<Input>(); }
    void finger(int id, Vec2 at, TouchPhase phase) { input().setTouch(id, at, phase); }

    ChaseCamera* cam = nullptr;
    TouchLook* look = nullptr;
};

TEST_F(TouchLookTest, AFingerDraggedOnTheOpenScreenLooksBesideFingersOnTheControls) {
    playLevel(1);
    // A thumb on Fire, held, and another finger down on the open street.
    finger(1, {1200, 640}, TouchPhase::Began);
    finger(2, {640, 300}, TouchPhase::Began);
    frames(1);
    EXPECT_EQ(look->lookingFingers(), 1);
    EXPECT_TRUE(input().getButton("Fire1"));
    // A quarter of the screen's height to the right: a quarter of 120 degrees.
    finger(2, {640 + 180, 300}, TouchPhase::Moved);
    frames(1);
    EXPECT_NEAR(cam->lookYawDeg(), 30, 0.01f);
    EXPECT_TRUE(input().getButton("Fire1")) << "the look takes nothing from the held button";
    // Upwards looks up (the drive rig's pitch runs positive looking down).
    finger(2, {640 + 180, 300 - 36}, TouchPhase::Moved);
    frames(1);
    EXPECT_NEAR(cam->lookPitchDeg(), -6, 0.01f);
    // The thumb on Fire dragged across the street is still Fire's, and looks at nothing.
    const float yaw = cam->lookYawDeg();
    finger(1, {600, 400}, TouchPhase::Moved);
    frames(1);
    EXPECT_TRUE(input().getButton("Fire1"));
    EXPECT_FLOAT_EQ(cam->lookYawDeg(), yaw);
    finger(1, {600, 400}, TouchPhase::Ended);
    finger(2, {820, 264}, TouchPhase::Ended);
    frames(1);
    EXPECT_FALSE(input().getButton("Fire1"));
    EXPECT_EQ(look->lookingFingers(), 0);
}

TEST_F(TouchLookTest, NoLookOutsideARunningLevelNorFromAFingerThatCameDownBeforeIt) {
    startLevel(1);  // the briefing
    finger(3, {640, 300}, TouchPhase::Began);
    frames(1);
    finger(3, {900, 300}, TouchPhase::Moved);
    frames(1);
    EXPECT_EQ(cam->lookYawDeg(), 0);
    play->StartLevel();
    frames(1);
    finger(3, {1100, 300}, TouchPhase::Moved);
    frames(1);
    EXPECT_EQ(cam->lookYawDeg(), 0) << "down during the briefing: not a look";
    finger(3, {1100, 300}, TouchPhase::Ended);
    frames(1);
    play->Pause();
    finger(4, {640, 300}, TouchPhase::Began);
    frames(1);
    finger(4, {900, 300}, TouchPhase::Moved);
    frames(1);
    EXPECT_EQ(cam->lookYawDeg(), 0) << "paused";
}

}
}
