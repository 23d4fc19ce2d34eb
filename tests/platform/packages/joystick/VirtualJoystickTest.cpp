#include "platform/packages/joystick/VirtualJoystick.h"

#include <cmath>

#include "platform/packages/joystick/VirtualButton.h"
#include "support/World.h"

namespace trelm::test {
namespace {

class StickTest : public World {
protected:
    // On a canvas at twice the reference size, so units and pixels differ: a 100-unit stick near
    // the bottom-left corner (200x200 pixels centred on 200, 1240) with a knob, and a fire button
    // near the bottom-right corner (centred on 2360, 1240).
    void SetUp() override {
        load([&](Scene& s) {
            GameObject& root = canvas(s, {2560, 1440});
            GameObject& o = s.create("Stick", &root);
            o.addComponent<RectTransform>().place({0, 0}, {50, 50}, {100, 100});
            GameObject& knob = s.create("Knob", &o);
            knob.addComponent<RectTransform>().place({0.5f, 0.5f}, {0, 0}, {40, 40});
            stick = &o.addComponent<VirtualJoystick>();
            stick->setKnob(knob.getComponent<RectTransform>());
            GameObject& b = s.create("Fire", &root);
            b.addComponent<RectTransform>().place({1, 0}, {-50, 50}, {100, 100});
            fire = &b.addComponent<VirtualButton>();
        });
    }
    Vec2 axes() { return {input().getAxis("Horizontal"), input().getAxis("Vertical")}; }
    Vec2 knob() { return engine.find("Canvas/Stick/Knob")->getComponent<RectTransform>()->anchoredPosition(); }

    VirtualJoystick* stick = nullptr;
    VirtualButton* fire = nullptr;
    const Vec2 centre{200, 1240};
};

void expectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
}

TEST_F(StickTest, AxesFollowTheDragWithinTheRadiusAndReturnToZero) {
    // Radius: half the side, 50 units = 100 pixels at this scale.
    ui().pointerDownAt(centre + Vec2(50, 0));
    frames(1);
    expectNear(axes(), {0.5f, 0});
    expectNear(knob(), {25, 0});
    ui().dragAt(centre + Vec2(50, 0), {-110, -60});  // up and to the left, inside the radius
    frames(1);
    expectNear(axes(), {-0.6f, 0.6f});  // screen y runs down, the stick reads up as positive
    expectNear(knob(), {-30, 30});
    ui().dragAt(centre + Vec2(-60, -60), {-240, 60});  // far outside: pinned to the rim
    frames(1);
    expectNear(axes(), {-1, 0});
    EXPECT_NEAR(glm::length(stick->value()), 1.0f, 1e-4f);
    ui().pointerUpAt({0, 1240});
    frames(1);
    expectNear(axes(), {0, 0});
    expectNear(knob(), {0, 0});
}

TEST_F(StickTest, StickAndButtonWorkTogetherUnderTwoFingers) {
    input().setTouch(0, centre + Vec2(0, -100), TouchPhase::Began);  // full up
    input().setTouch(1, {2360, 1240}, TouchPhase::Began);
    frames(1);  // the touches turn into stick and button input that scripts read the same frame
    expectNear(axes(), {0, 1});
    EXPECT_TRUE(input().getButtonDown("Fire1"));
    input().setTouch(1, {2360, 1240}, TouchPhase::Ended);
    frames(1);
    EXPECT_FALSE(input().getButton("Fire1"));
    expectNear(axes(), {0, 1});
}

TEST_F(StickTest, SwitchingOffWhileHeldLetsGo) {
    ui().pointerDownAt(centre + Vec2(100, 0), 4);
    ui().pointerDownAt({2360, 1240}, 5);
    frames(1);
    expectNear(axes(), {1, 0});
    EXPECT_TRUE(input().getButton("Fire1"));
    stick->gameObject().setActive(false);
    fire->setEnabled(false);
    frames(1);
    expectNear(axes(), {0, 0});
    EXPECT_TRUE(input().getButtonUp("Fire1"));
}

TEST_F(StickTest, VirtualButtonReadsDownOnceThenHeldThenUpOnce) {
    ui().pointerDownAt({2360, 1240});
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        if (i == 2) ui().pointerUpAt({2360, 1240});
        frames(1);
        Input& in = input();
        seen.push_back(std::string(in.getButtonDown("Fire1") ? "down" : "") + (in.getButton("Fire1") ? "held" : "") +
                       (in.getButtonUp("Fire1") ? "up" : ""));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"downheld", "held", "up", ""}));

    // Renamed while held: the old button lets go and the new one is held.
    ui().pointerDownAt({2360, 1240});
    frames(1);
    fire->setButton("Forward");
    frames(1);
    EXPECT_TRUE(input().getButtonUp("Fire1"));
    EXPECT_TRUE(input().getButtonDown("Forward"));
}

TEST_F(StickTest, RenamedAxesAndAClonedStickFeedSeparately) {
    stick->setAxes("Steer", "Throttle");
    GameObject& copy = engine.instantiate(stick->gameObject(), stick->gameObject().parent());
    copy.getComponent<RectTransform>()->setAnchoredPosition({250, 50});  // centre (600, 1240)
    ui().pointerDownAt(centre + Vec2(100, 0), 1);
    ui().pointerDownAt(Vec2(600, 1240) + Vec2(-100, 0), 2);
    frames(1);
    // Both feed the same axes under their own names, so the two deflections cancel.
    EXPECT_FLOAT_EQ(input().getAxis("Steer"), 0);
    EXPECT_FLOAT_EQ(input().getAxis("Horizontal"), 0);
    ui().pointerUpAt(centre, 1);
    frames(1);
    EXPECT_FLOAT_EQ(input().getAxis("Steer"), -1);
}

TEST_F(StickTest, AFingerKeepsWhatItPressedWhereverItSlidesUntilItLifts) {
    const Vec2 fireAt{2360, 1240};
    // One thumb on the stick, one on Fire, a third finger down on the open screen between them.
    input().setTouch(0, centre, TouchPhase::Began);
    input().setTouch(1, fireAt, TouchPhase::Began);
    input().setTouch(2, {1280, 700}, TouchPhase::Began);
    frames(1);
    // Each slides off what it pressed: the stick's thumb far up and right, Fire's onto the stick,
    // the third onto Fire.
    input().setTouch(0, centre + Vec2(600, -600), TouchPhase::Moved);
    input().setTouch(1, centre, TouchPhase::Moved);
    input().setTouch(2, fireAt, TouchPhase::Moved);
    frames(1);
    EXPECT_NEAR(axes().x, std::sqrt(0.5f), 1e-4f) << "pinned to the rim, still steering";
    EXPECT_NEAR(axes().y, std::sqrt(0.5f), 1e-4f);
    EXPECT_TRUE(input().getButton("Fire1"));
    EXPECT_FALSE(input().getButtonDown("Fire1")) << "nothing pressed it again";
    // Fire lets go only when its finger lifts, over the stick or not; the finger that slid onto
    // Fire presses nothing.
    input().setTouch(1, centre, TouchPhase::Ended);
    frames(1);
    EXPECT_TRUE(input().getButtonUp("Fire1"));
    EXPECT_FALSE(fire->held());
    EXPECT_NEAR(axes().x, std::sqrt(0.5f), 1e-4f);
    input().setTouch(0, {1280, 100}, TouchPhase::Ended);
    input().setTouch(2, fireAt, TouchPhase::Ended);
    frames(1);
    expectNear(axes(), {0, 0});
    EXPECT_FALSE(input().getButton("Fire1"));
}

}
}
