#include "input/FlightKeys.h"

#include "platform/input/Actions.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Input.h"
#include "platform/input/KeyBindings.h"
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

namespace trelm::test {
namespace {

// The stick follows the player's keys: a key moved onto steering banks, the one it replaced no
// longer does, and a change made while flying takes effect in the air.
TEST_F(FlightKeysTest, TheStickKeysAreThePlayersOwn) {
    flyer->setActive(true);
    frames(1);
    KeyBindings keys = KeyBindings::defaults();
    const int left = KeyBindings::rowOf("Horizontal-");
    ASSERT_TRUE(keys.clear(left, 1));
    ASSERT_EQ(keys.bind(left, 1, "j").outcome, KeyBindings::Outcome::Bound);
    in().setBindings(keys);
    in().setKey("j", true);
    frames(1);
    EXPECT_FLOAT_EQ(in().getAxis(Actions::MouseX), -1);
    in().setKey("j", false);
    in().setKey("left", true);
    frames(1);
    EXPECT_FLOAT_EQ(in().getAxis(Actions::MouseX), 0);
    in().setKey("left", false);
    flyer->setActive(false);
    in().setKey("j", true);
    frames(1);
    EXPECT_FLOAT_EQ(in().getAxis(Actions::MouseX), 0) << "on the ground j only steers";
    EXPECT_FLOAT_EQ(in().getAxis(Actions::Horizontal), -1);
}

}
}
