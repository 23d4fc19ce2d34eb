#include <gtest/gtest.h>

#include "input/MyTouchPad.h"
#include "platform/core/World.h"

namespace trelm::test {
namespace {

// A pad on a camera at the origin with its target 10 m ahead.
class MyTouchPadTest : public World {
protected:
    MyTouchPad& pad(float minY, float maxY) {
        MyTouchPad* p = nullptr;
        load([&](Scene& s) {
            GameObject& target = s.create("Target");
            target.transform().setPosition({0, 0, 10});
            p = &s.create("Camera").addComponent<MyTouchPad>();
            p->target = target;
            p->minOrbitY = minY;
            p->maxOrbitY = maxY;
        });
        frames(1);
        return *p;
    }
    // The camera's tilt, degrees, positive looking down.
    float tilt() const {
        const float x = engine.findByName("Camera")->transform().eulerAngles().x;
        return x > 180 ? x - 360 : x;
    }
    static PointerEventData drag(float dx, float dy) {
        PointerEventData e;
        e.delta = {dx, dy};
        return e;
    }
};

TEST_F(MyTouchPadTest, DraggingUpTiltsTheCameraUpAndTheTiltEasesIn) {
    MyTouchPad& p = pad(-30, 30);
    p.OnDrag(drag(0, -100));  // screen y runs down: a drag upwards
    const float first = tilt();
    EXPECT_LT(first, 0) << "looking up";
    EXPECT_GT(first, -2 * 0.1f) << "a twentieth of the way at 60 frames a second";
    // A drag with no movement still moves the easing on.
    p.OnDrag(drag(0, 0));
    EXPECT_LT(tilt(), first);
    // Still aimed at the target across.
    EXPECT_NEAR(engine.findByName("Camera")->transform().eulerAngles().y, 0, 1e-3f);
}

TEST_F(MyTouchPadTest, AFrameOfAThirdOfASecondJumpsStraightToTheAimedTilt) {
    MyTouchPad& p = pad(-30, 30);
    // The engine holds a frame to eight physics steps unless told otherwise.
    engine.time().setMaximumDeltaTime(0.5);
    frames(1, 1.0 / 3.0);
    p.OnDrag(drag(0, -100));  // aims 2 degrees up from level
    EXPECT_NEAR(tilt(), -2, 1e-3f);
}

TEST_F(MyTouchPadTest, EqualLimitsLeaveVerticalDragsNothingToDo) {
    MyTouchPad& p = pad(0, 0);
    for (float dy : {-300.0f, 250.0f, -40.0f}) p.OnDrag(drag(0, dy));
    EXPECT_NEAR(tilt(), 0, 1e-4f);
    engine.time().setMaximumDeltaTime(0.5);
    frames(1, 0.5);
    p.OnDrag(drag(0, -500));
    EXPECT_NEAR(tilt(), 0, 1e-4f);
}

}
}
