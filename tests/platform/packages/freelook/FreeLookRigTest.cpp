#include "platform/packages/freelook/FreeLookRig.h"

#include <cmath>
#include <utility>

#include "platform/packages/freelook/FreeLookMath.h"
#include "platform/packages/freelook/FreeLookRequests.h"
#include "support/World.h"

namespace trelm::test {
namespace {

// The game's side of the requests: four flags, each lowered as it is taken.
class RequestFlags : public Script<RequestFlags>, public FreeLookRequests {
public:
    static constexpr const char* kTypeName = "RequestFlags";
    bool tyre = false, paint = false, tyreRot = false, paintRot = false;
    bool takeTyreView() override { return std::exchange(tyre, false); }
    bool takePaintView() override { return std::exchange(paint, false); }
    bool takeTyreTilt() override { return std::exchange(tyreRot, false); }
    bool takePaintTilt() override { return std::exchange(paintRot, false); }
};

// A rig round a target at (0, 1, 0): pivot tilted 10 degrees down, camera 8 m behind it. It
// snaps to its angles unless a test asks for smoothing, so each frame's angles can be read off
// the transforms.
class FreeLookRigTest : public World {
protected:
    void build(std::function<void(Scene&)> more = {}) {
        load([&](Scene& s) {
            target = &s.create("Target");
            target->transform().setPosition({0, 1, 0});
            GameObject& o = s.create("Rig");
            o.transform().setPosition({0, 1, 0});
            GameObject& p = s.create("Pivot", &o);
            p.transform().setLocalRotation(freelook::tiltRotation(10.0f));
            GameObject& c = s.create("Camera", &p);
            c.transform().setLocalPosition({0, 0.5f, -8});
            rig = &o.addComponent<FreeLookRig>();
            rig->target = target;
            rig->pivot = &p;
            rig->cameraObject = &c;
            rig->turnSharpness = 0;
            rig->followSharpness = 0;
            flags = &o.addComponent<RequestFlags>();
            if (more) more(s);
        });
    }
    float look() const { return freelook::lookAngleOf(rig->gameObject().transform().rotation()); }
    float tilt() const { return freelook::tiltAngleOf(rig->pivot->transform().localRotation()); }
    float cameraDistance() const { return -rig->cameraObject->transform().localPosition().z; }
    void lookAxes(Vec2 v) {
        input().setAxis("Mouse X", "test", v.x);
        input().setAxis("Mouse Y", "test", v.y);
    }

    GameObject* target = nullptr;
    FreeLookRig* rig = nullptr;
    RequestFlags* flags = nullptr;
};

TEST_F(FreeLookRigTest, OneShotRequestsActOnceInTheirOrderAndPastTheTiltRange) {
    struct Flags {
        bool tyre, paint, tyreRot, paintRot;
        bool operator==(const Flags&) const = default;
    };
    struct After {
        float look, tilt;
        Flags left;  // still raised after the frame
    };
    struct Case {
        const char* what;
        Flags raised;
        Vec2 input;  // look input each frame (an axis reads -1 .. 1); 1.5 degrees a unit
        float minTilt, maxTilt;
        std::vector<After> frames;
    };
    const Case cases[] = {
        {"the tyre view beats the paint view, which acts the next frame", {true, true, false, false}, {0, 0}, -25, 70,
         {{12, 10, {false, true, false, false}}, {-18, 10, {}}, {-18, 10, {}}}},
        {"a look request lands after the input, which goes on from there", {false, true, false, false}, {1, 0}, -25, 70,
         {{-18, 10, {}}, {-16.5f, 10, {}}}},
        {"the tyre tilt lands after the range, exactly, and the range holds again next frame",
         {false, false, true, false}, {0, 0}, 0, 60, {{0, -15, {}}, {0, 0, {}}}},
        {"the tyre tilt beats the paint tilt", {false, false, true, true}, {0, 0}, -25, 70,
         {{0, -15, {false, false, false, true}}, {0, 1.2f, {}}}},
        {"a tilt request lands after the vertical input", {false, false, false, true}, {0, 1}, -25, 70,
         {{0, 1.2f, {}}, {0, -0.3f, {}}}},
        {"all four at once: the tyre pair first, the paint pair next", {true, true, true, true}, {0, 0}, -25, 70,
         {{12, -15, {false, true, false, true}}, {-18, 1.2f, {}}}},
        {"nothing raised: input alone", {}, {0.5f, -1}, -25, 70, {{0.75f, 11.5f, {}}, {1.5f, 13, {}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lookAxes({0, 0});
        build();
        rig->lookInput = LookInput::Axes;
        rig->minTiltDeg = c.minTilt;
        rig->maxTiltDeg = c.maxTilt;
        frames(1);  // start: the rig takes up its angles (0 and 10)
        lookAxes(c.input);
        flags->tyre = c.raised.tyre;
        flags->paint = c.raised.paint;
        flags->tyreRot = c.raised.tyreRot;
        flags->paintRot = c.raised.paintRot;
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            const After& a = c.frames[i];
            frames(1);
            EXPECT_FLOAT_EQ(rig->lookAngle(), a.look) << "frame " << i;
            EXPECT_FLOAT_EQ(rig->tiltAngle(), a.tilt) << "frame " << i;
            EXPECT_NEAR(look(), a.look, 1e-3f) << "frame " << i;
            EXPECT_NEAR(tilt(), a.tilt, 1e-3f) << "frame " << i;
            EXPECT_EQ((Flags{flags->tyre, flags->paint, flags->tyreRot, flags->paintRot}), a.left) << "frame " << i;
        }
    }
}

TEST_F(FreeLookRigTest, RequestsTurnSmoothlyLikeInputAndNothingHappensWhileTimeStands) {
    build();
    rig->turnSharpness = 6;
    rig->followSharpness = 6;
    frames(1);
    flags->tyre = flags->tyreRot = true;
    engine.time().setTimeScale(0);
    target->transform().setPosition({5, 1, 0});
    frames(30);
    EXPECT_TRUE(flags->tyre && flags->tyreRot);  // not taken while time stands
    EXPECT_NEAR(look(), 0, 1e-4f);
    EXPECT_NEAR(tilt(), 10, 1e-4f);
    EXPECT_NEAR(rig->gameObject().transform().position().x, 0, 1e-5f);

    engine.time().setTimeScale(1);
    frames(1);
    EXPECT_FALSE(flags->tyre || flags->tyreRot);
    EXPECT_FLOAT_EQ(rig->lookAngle(), 12);
    EXPECT_FLOAT_EQ(rig->tiltAngle(), -15);
    // One frame of smoothing: on the way, not there.
    EXPECT_GT(look(), 0.5f);
    EXPECT_LT(look(), 6);
    EXPECT_LT(tilt(), 9.5f);
    EXPECT_GT(tilt(), -5);
    frames(120);
    EXPECT_NEAR(look(), 12, 0.01f);
    EXPECT_NEAR(tilt(), -15, 0.01f);
    EXPECT_NEAR(rig->gameObject().transform().position().x, 5, 1e-3f);
}

TEST_F(FreeLookRigTest, FollowsAMovingTargetWithALagThatSettles) {
    build();
    rig->followSharpness = 4;
    frames(1);
    // 3 m/s along x: a rig closing at 4 per second trails by speed / sharpness.
    const float speed = 3;
    for (int i = 1; i <= 180; ++i) {
        target->transform().setPosition({speed * static_cast<float>(i) / 60.0f, 1, 0});
        frames(1);
    }
    const Vec3 lag = target->transform().position() - rig->gameObject().transform().position();
    EXPECT_NEAR(lag.x, speed / 4, 0.05f);
    EXPECT_NEAR(lag.y, 0, 1e-4f);
    // Snapping follows exactly.
    rig->followSharpness = 0;
    frames(1);
    EXPECT_NEAR(glm::length(target->transform().position() - rig->gameObject().transform().position()), 0, 1e-5f);
}

TEST_F(FreeLookRigTest, ASwitchedOffRigTakesUpItsPlacedAnglesWhenSwitchedOn) {
    build();
    rig->setEnabled(false);
    rig->gameObject().transform().setRotation(freelook::lookRotation(30));
    rig->pivot->transform().setLocalRotation(freelook::tiltRotation(20));
    flags->paint = true;
    frames(10);
    EXPECT_TRUE(flags->paint);  // a switched-off rig takes nothing
    flags->paint = false;
    rig->setEnabled(true);
    frames(1);
    EXPECT_NEAR(rig->lookAngle(), 30, 1e-3f);
    EXPECT_NEAR(rig->tiltAngle(), 20, 1e-3f);
    EXPECT_NEAR(look(), 30, 1e-3f);
    EXPECT_NEAR(tilt(), 20, 1e-3f);
}

// What the showroom does: the rig waits switched off and the first touch switches it on.
class SwitchOnAtFirstTouch : public Script<SwitchOnAtFirstTouch> {
public:
    static constexpr const char* kTypeName = "SwitchOnAtFirstTouch";
    void update() override {
        if (engine().service<Input>().primaryPointerDown()) gameObject().requireComponent<FreeLookRig>().setEnabled(true);
    }
};

TEST_F(FreeLookRigTest, TheFingerThatSwitchesTheRigOnTurnsIt) {
    build([&](Scene&) {
        rig->setEnabled(false);
        rig->gameObject().addComponent<SwitchOnAtFirstTouch>();
    });
    frames(5);
    input().setTouch(3, {500, 300}, TouchPhase::Began);
    frames(1);
    ASSERT_TRUE(rig->enabled());
    input().setTouch(3, {540, 300}, TouchPhase::Moved);
    frames(1);
    EXPECT_NEAR(look(), 6, 1e-3f);
}

TEST_F(FreeLookRigTest, MouseDragsTurnOnlyWhileTheButtonIsHeldAndAxesTurnAndTilt) {
    build();
    frames(1);
    input().setPointerPosition({600, 300});
    frames(1);
    input().setPointerPosition({640, 300});  // moved, no button
    frames(1);
    EXPECT_NEAR(look(), 0, 1e-4f);
    input().setPointerButton(0, true);
    frames(1);
    input().setPointerPosition({680, 320});  // 40 px right, 20 down: 6 degrees right, 3 further down
    frames(1);
    EXPECT_NEAR(look(), 6, 1e-3f);
    EXPECT_NEAR(tilt(), 13, 1e-3f);  // dragging down tilts the camera to look further down
    input().setPointerButton(0, false);
    frames(1);
    input().setPointerPosition({780, 320});
    frames(1);
    EXPECT_NEAR(look(), 6, 1e-3f);

    // Axes: right and up, held against the lower tilt limit.
    rig->lookInput = LookInput::Axes;
    rig->turnSpeedDeg = 10;
    lookAxes({1, 1});
    frames(5);
    EXPECT_NEAR(look(), 6 + 5 * 10, 1e-3f);
    EXPECT_NEAR(tilt(), -25, 1e-3f);
}

// A pad filling the left half of the screen with a button drawn over its top-left corner.
TEST_F(FreeLookRigTest, FingersTurnAndPinchOnlyWhenTheyComeDownOnTheDragArea) {
    build([&](Scene& s) {
        GameObject& root = canvas(s);
        GameObject& pad = box(s, root, "Pad", {0, 0}, {0, 0}, {640, 720});
        pad.getComponent<RectTransform>()->setPivot({0, 0});
        GameObject& button = box(s, root, "Button", {0, 1}, {0, 0}, {200, 200});
        button.getComponent<RectTransform>()->setPivot({0, 1});
        rig->dragArea = pad.getComponent<RectTransform>();
    });
    frames(1);
    const auto swipe = [&](int finger, Vec2 from, Vec2 by) {
        input().setTouch(finger, from, TouchPhase::Began);
        frames(1);
        input().setTouch(finger, from + by, TouchPhase::Moved);
        frames(1);
        input().setTouch(finger, from + by, TouchPhase::Ended);
        frames(1);
    };
    swipe(0, {900, 400}, {100, 0});  // right half: off the pad
    EXPECT_NEAR(look(), 0, 1e-4f);
    swipe(0, {100, 100}, {100, 0});  // on the button over the pad
    EXPECT_NEAR(look(), 0, 1e-4f);
    swipe(0, {300, 500}, {100, 0});  // on the pad: 10 units, 15 degrees
    EXPECT_NEAR(look(), 15, 1e-3f);

    // Two fingers on the pad coming 100 px apart zoom in by 2 m; they do not turn.
    EXPECT_NEAR(cameraDistance(), 8, 1e-4f);
    input().setTouch(0, {300, 400}, TouchPhase::Began);
    input().setTouch(1, {400, 400}, TouchPhase::Began);
    frames(1);
    input().setTouch(0, {250, 400}, TouchPhase::Moved);
    input().setTouch(1, {450, 400}, TouchPhase::Moved);
    frames(1);
    EXPECT_NEAR(cameraDistance(), 6, 1e-3f);
    EXPECT_NEAR(look(), 15, 1e-3f);
    // Pinching together zooms out, as far as the limit.
    input().setTouch(0, {350, 400}, TouchPhase::Moved);
    input().setTouch(1, {350, 400}, TouchPhase::Moved);
    rig->maxDistance = 9;
    frames(1);
    EXPECT_NEAR(cameraDistance(), 9, 1e-3f);
    // The camera keeps the height the scene gave it.
    EXPECT_NEAR(rig->cameraObject->transform().localPosition().y, 0.5f, 1e-5f);
}

TEST_F(FreeLookRigTest, TheWheelZoomsWithinTheLimits) {
    build();
    frames(1);
    struct Step {
        float notches, distance;
    };
    for (const Step& s : {Step{2, 6}, {5, 3}, {-4, 7}, {-30, 20}}) {
        input().addScroll({0, s.notches});
        frames(1);
        EXPECT_NEAR(cameraDistance(), s.distance, 1e-4f) << s.notches;
        EXPECT_FLOAT_EQ(rig->distance, s.distance);
    }
}

TEST_F(FreeLookRigTest, AMissingPivotIsAContentErrorThatStopsOnlyTheRig) {
    build();
    rig->pivot = nullptr;
    frames(2);
    EXPECT_GE(engine.log().count(LogLevel::Error), 1u);
    EXPECT_GE(engine.log().count("pivot"), 1u);
}

}
}
