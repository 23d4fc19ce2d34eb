#include "input/FlightKeys.h"

#include "platform/input/Actions.h"
#include "platform/input/Gamepad.h"
#include "support/World.h"

namespace trelm::test {
namespace {

class FlightKeysTest : public World {
protected:
    FlightKeysTest() {
        load([this](Scene& s) {
            flyer = &s.create("FlyBus");
            flyer->addComponent<FlightKeys>();
            flyer->setActive(false);
        });
        frames(1);
    }
    Input& in() { return engine.service<Input>(); }
    GameObject* flyer = nullptr;
};

// The ground keeps W on the throttle only; in the air the same keys and stick also fly.
TEST_F(FlightKeysTest, KeysAndLeftStickFeedTheStickAxesOnlyWhileFlying) {
    struct Case {
        const char* control;
        bool analog;
        float value;
        const char* axis;
        float flying;
    };
    const Case cases[] = {
        {"w", false, 1, Actions::MouseY, 1},   {"s", false, 1, Actions::MouseY, -1},
        {"up", false, 1, Actions::MouseY, 1},  {"a", false, 1, Actions::MouseX, -1},
        {"right", false, 1, Actions::MouseX, 1}, {Gamepad::kLeftX, true, 0.5f, Actions::MouseX, 0.5f},
        {Gamepad::kLeftY, true, -0.75f, Actions::MouseY, -0.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        const auto feed = [&](bool on) {
            if (c.analog) in().setAnalog(c.control, on ? c.value : 0.0f);
            else in().setKey(c.control, on);
        };
        feed(true);
        frames(1);
        EXPECT_FLOAT_EQ(in().getAxis(c.axis), 0.0f) << "on the ground";
        feed(false);
        flyer->setActive(true);
        feed(true);
        frames(1);
        EXPECT_FLOAT_EQ(in().getAxis(c.axis), c.flying) << "flying";
        feed(false);
        flyer->setActive(false);
        frames(1);
    }
}

// W held through take-off and landing: it moves between the maps and never sticks on an axis.
TEST_F(FlightKeysTest, AKeyHeldAcrossAModeChangeLetsGoCleanly) {
    in().setKey("w", true);
    frames(1);
    flyer->setActive(true);
    frames(1);
    EXPECT_FLOAT_EQ(in().getAxis(Actions::MouseY), 1.0f);
    EXPECT_FLOAT_EQ(in().getAxis(Actions::Vertical), 1.0f);
    flyer->setActive(false);
    frames(1);
    EXPECT_FLOAT_EQ(in().getAxis(Actions::MouseY), 0.0f);
    in().setKey("w", false);
    frames(1);
    EXPECT_FLOAT_EQ(in().getAxis(Actions::Vertical), 0.0f);
    EXPECT_FLOAT_EQ(in().getAxis(Actions::MouseY), 0.0f);
}

}
}
