/*
 * Checks how a KeyMap carries keys, pad buttons and analog controls to the named axes, buttons and
 * other keys that Input reports. Tests feed raw controls with setKey() and setAnalog(), call
 * latch() and read the named side. Tables cover the default map; other tests cover targets with
 * several holders, repeated events and a map replaced while controls are held. The last one checks
 * how Gamepad scales raw stick and trigger values.
 */
#include "platform/input/KeyMap.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Input.h"

namespace trelm {
namespace {

// The keys of a case are held together and then released together. Buttons a case does not list
// must stay off, so a key that presses too much fails as well.
TEST(KeyMapTest, DefaultKeysFeedTheirAxesAndButtons) {
    struct Case {
        std::vector<const char*> keys;
        float horizontal, vertical;
        std::vector<const char*> buttons;
    };
    const Case cases[] = {
        {{"a"}, -1, 0, {}},
        {{"right"}, 1, 0, {}},
        {{"w", "d"}, 1, 1, {}},
        {{"s"}, 0, -1, {}},
        {{"down"}, 0, -1, {}},
        {{"up"}, 0, 1, {}},
        {{"left", "a"}, -1, 0, {}},  // the same side twice does not go past 1
        {{"a", "d"}, 0, 0, {}},      // opposite sides cancel
        {{"space"}, 0, 0, {"Fire1"}},
        {{"left ctrl"}, 0, 0, {"Fire1"}},
        {{"left alt"}, 0, 0, {"Fire2"}},
        {{"e"}, 0, 0, {"Fire2"}},
        {{"c"}, 0, 0, {"C"}},
        {{"left shift"}, 0, 0, {"Forward"}},
        {{"x"}, 0, 0, {}},
    };
    for (const Case& k : cases) {
        // Uses the first key as the label, so a case must name at least one key.
        SCOPED_TRACE(k.keys.front());
        Engine engine;
        Input& in = engine.service<Input>();
        for (const char* key : k.keys) in.setKey(key, true);
        in.latch();
        EXPECT_FLOAT_EQ(in.getAxis("Horizontal"), k.horizontal);
        EXPECT_FLOAT_EQ(in.getAxis("Vertical"), k.vertical);
        for (const char* b : {"Fire1", "Fire2", "C", "Forward"}) {
            // Compares through std::string, because == on two const char* values would compare
            // addresses and not text.
            const bool wanted = std::find_if(k.buttons.begin(), k.buttons.end(), [&](const char* x) {
                                    return std::string(x) == b;
                                }) != k.buttons.end();
            EXPECT_EQ(in.getButtonDown(b), wanted) << b;
        }
        for (const char* key : k.keys) in.setKey(key, false);
        in.latch();
        EXPECT_FLOAT_EQ(in.getAxis("Horizontal"), 0);
        EXPECT_FLOAT_EQ(in.getAxis("Vertical"), 0);
    }
}

TEST(KeyMapTest, OneOfTwoKeysLettingGoKeepsTheOtherHolding) {
    Engine engine;
    Input& in = engine.service<Input>();
    in.setKey("left", true);
    in.setKey("a", true);
    in.setKey("space", true);
    in.setKey("left ctrl", true);
    in.latch();
    in.setKey("left", false);
    in.setKey("space", false);
    // The repeated release must not be charged to left ctrl. With a bare count of holders, two
    // presses less two releases would give 0 and let go of Fire1.
    in.setKey("space", false);  // a repeated release changes nothing
    in.latch();
    EXPECT_FLOAT_EQ(in.getAxis("Horizontal"), -1);
    EXPECT_TRUE(in.getButton("Fire1"));
    EXPECT_FALSE(in.getButtonUp("Fire1"));
}

// Keyboards commonly repeat the down event while a key is held. Without a release in between, the
// repeat must not read as a new press.
TEST(KeyMapTest, KeyRepeatDoesNotPressAgain) {
    Engine engine;
    Input& in = engine.service<Input>();
    in.setKey("space", true);
    in.latch();
    in.setKey("space", true);
    in.latch();
    EXPECT_TRUE(in.getButton("Fire1"));
    EXPECT_FALSE(in.getButtonDown("Fire1"));
    EXPECT_FALSE(in.getKeyDown("space"));
}

// The key stays down while the map changes. Its old axis has to return to 0 and its new button has
// to go down without another key event, or Horizontal would stay at -1.
TEST(KeyMapTest, ReplacingTheMapMovesHeldKeysToTheNewBindings) {
    Engine engine;
    Input& in = engine.service<Input>();
    in.setKey("a", true);
    in.latch();
    KeyMap m;
    m.bindButton("a", "Brake");
    in.setKeyMap(std::move(m));
    in.latch();
    EXPECT_FLOAT_EQ(in.getAxis("Horizontal"), 0);
    EXPECT_TRUE(in.getButtonDown("Brake"));
    in.setKey("a", false);
    in.latch();
    EXPECT_TRUE(in.getButtonUp("Brake"));
}

}
}

namespace trelm {
namespace {

TEST(KeyMapTest, GamepadControlsFeedTheSameNamedInputsAsTheKeys) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, float>> analogs;
        std::vector<const char*> buttons;
        float horizontal, vertical, mouseX, mouseY;
        const char* held;
    };
    // Triggers share Vertical with the left stick: 0.8 - 0.3 reads 0.5, and 0.9 + 0.9 = 1.8 stops
    // at 1. A d-pad button counts as a full 1, so together with a stick at 0.5 the sum of 1.5 also
    // reads 1.
    const Case cases[] = {
        {"left stick", {{Gamepad::kLeftX, 0.5f}, {Gamepad::kLeftY, -0.25f}}, {}, 0.5f, -0.25f, 0, 0, nullptr},
        {"right stick looks", {{Gamepad::kRightX, -0.4f}, {Gamepad::kRightY, 0.7f}}, {}, 0, 0, -0.4f, 0.7f, nullptr},
        {"right trigger pulls", {{Gamepad::kRightTrigger, 0.8f}}, {}, 0, 0.8f, 0, 0, nullptr},
        {"left trigger brakes", {{Gamepad::kLeftTrigger, 0.6f}}, {}, 0, -0.6f, 0, 0, nullptr},
        {"both triggers", {{Gamepad::kRightTrigger, 0.8f}, {Gamepad::kLeftTrigger, 0.3f}}, {}, 0, 0.5f, 0, 0, nullptr},
        {"stick and trigger stop at 1", {{Gamepad::kLeftY, 0.9f}, {Gamepad::kRightTrigger, 0.9f}}, {}, 0, 1, 0, 0, nullptr},
        {"a", {}, {Gamepad::kA}, 0, 0, 0, 0, "Fire1"},
        {"b", {}, {Gamepad::kB}, 0, 0, 0, 0, "Fire2"},
        {"y", {}, {Gamepad::kY}, 0, 0, 0, 0, "C"},
        {"x", {}, {Gamepad::kX}, 0, 0, 0, 0, "Forward"},
        {"right shoulder", {}, {Gamepad::kRightShoulder}, 0, 0, 0, 0, "Forward"},
        {"left shoulder", {}, {Gamepad::kLeftShoulder}, 0, 0, 0, 0, "Handbrake"},
        {"d-pad up", {}, {Gamepad::kDpadUp}, 0, 1, 0, 0, nullptr},
        {"d-pad left", {}, {Gamepad::kDpadLeft}, -1, 0, 0, 0, nullptr},
        {"d-pad and stick the same way", {{Gamepad::kLeftX, 0.5f}}, {Gamepad::kDpadRight}, 1, 0, 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine engine;
        Input& in = engine.service<Input>();
        for (const auto& [control, value] : c.analogs) in.setAnalog(control, value);
        for (const char* b : c.buttons) in.setKey(b, true);
        in.latch();
        EXPECT_FLOAT_EQ(in.getAxis("Horizontal"), c.horizontal);
        EXPECT_FLOAT_EQ(in.getAxis("Vertical"), c.vertical);
        EXPECT_FLOAT_EQ(in.getAxis("Mouse X"), c.mouseX);
        EXPECT_FLOAT_EQ(in.getAxis("Mouse Y"), c.mouseY);
        // held is checked for null before it becomes a std::string, which must not be built from a
        // null pointer. A null entry expects each of the five buttons to be off.
        for (const char* b : {"Fire1", "Fire2", "C", "Forward", "Handbrake"})
            EXPECT_EQ(in.getButton(b), c.held && std::string(c.held) == b) << b;
        // Analog controls have no release call of their own here; feeding 0 lets go of them.
        for (const auto& [control, value] : c.analogs) in.setAnalog(control, 0);
        for (const char* b : c.buttons) in.setKey(b, false);
        in.latch();
        EXPECT_FLOAT_EQ(in.getAxis("Horizontal"), 0);
        EXPECT_FLOAT_EQ(in.getAxis("Vertical"), 0);
        EXPECT_FALSE(in.getButton("Fire1"));
    }
}

// Start also holds the key "escape" and d-pad down the key "down", so code that reads keys reacts
// to the pad too. The pad button keeps its own reading beside them.
TEST(KeyMapTest, StartAndTheDpadPressKeysTheMenusRead) {
    Engine engine;
    Input& in = engine.service<Input>();
    in.setKey(Gamepad::kStart, true);
    in.setKey(Gamepad::kDpadDown, true);
    in.latch();
    EXPECT_TRUE(in.getKeyDown("escape"));
    EXPECT_TRUE(in.getKeyDown("down"));
    EXPECT_TRUE(in.getKey(Gamepad::kStart));
    EXPECT_TRUE(in.anyKeyDown());
    in.setKey(Gamepad::kStart, false);
    in.latch();
    EXPECT_TRUE(in.getKeyUp("escape"));
    EXPECT_TRUE(in.getKey("down"));
}

// The key "up" has two holders here, the keyboard key and the d-pad button. Its up has to wait for
// both to let go, and Vertical stays at 1 meanwhile, neither doubled nor dropped.
TEST(KeyMapTest, TheKeyboardArrowAndTheDpadHoldAndLetGoApart) {
    Engine engine;
    Input& in = engine.service<Input>();
    in.setKey("up", true);
    in.setKey(Gamepad::kDpadUp, true);
    in.latch();
    EXPECT_FLOAT_EQ(in.getAxis("Vertical"), 1);
    // Letting go of either leaves the other holding both the key and the axis.
    in.setKey(Gamepad::kDpadUp, false);
    in.latch();
    EXPECT_TRUE(in.getKey("up"));
    EXPECT_FALSE(in.getKeyUp("up"));
    EXPECT_FLOAT_EQ(in.getAxis("Vertical"), 1);
    // The d-pad takes hold before the keyboard key lets go, so "up" has a holder throughout the
    // swap.
    in.setKey(Gamepad::kDpadUp, true);
    in.setKey("up", false);
    in.latch();
    EXPECT_TRUE(in.getKey("up"));
    EXPECT_FLOAT_EQ(in.getAxis("Vertical"), 1);
    in.setKey(Gamepad::kDpadUp, false);
    in.latch();
    EXPECT_TRUE(in.getKeyUp("up"));
    EXPECT_FLOAT_EQ(in.getAxis("Vertical"), 0);
}

TEST(KeyMapTest, ANewMapTakesOverHeldSticksAndAliases) {
    Engine engine;
    Input& in = engine.service<Input>();
    in.setAnalog(Gamepad::kLeftX, 0.6f);
    in.setKey(Gamepad::kDpadUp, true);
    in.latch();
    KeyMap m;
    // The last argument is a factor, and a negative one turns the direction round: 0.6 * -2 =
    // -1.2.
    m.bindAnalog(Gamepad::kLeftX, "Steer", -2);
    // Forms a chain with the next line: the d-pad button holds "w", and "w" in turn holds Gas. A
    // key held through another control must therefore feed its own bindings.
    m.bindKey(Gamepad::kDpadUp, "w");
    m.bindButton("w", "Gas");
    in.setKeyMap(std::move(m));
    in.latch();
    EXPECT_FLOAT_EQ(in.getAxis("Horizontal"), 0);
    EXPECT_FLOAT_EQ(in.getAxis("Vertical"), 0);
    EXPECT_FALSE(in.getKey("up"));
    EXPECT_FLOAT_EQ(in.getAxis("Steer"), -1);  // -1.2 clamped
    EXPECT_TRUE(in.getKey("w"));
    EXPECT_TRUE(in.getButton("Gas"));
    // Losing focus lets go of sticks as well as keys.
    in.releaseAll();
    in.latch();
    EXPECT_FLOAT_EQ(in.getAxis("Steer"), 0);
    EXPECT_FALSE(in.getButton("Gas"));
}

TEST(KeyMapTest, SticksAndTriggersHaveADeadZoneAndReachOne) {
    struct Case {
        int raw;
        bool flip;
        float stick;
    };
    // The last row shows that the scale starts at the edge of the dead zone, not at the centre.
    // 0.575 of full travel reads 0.5, which fits a dead zone of 0.15: (0.575 - 0.15) / (1 - 0.15)
    // = 0.5.
    const Case sticks[] = {
        {0, false, 0},        {3000, false, 0},        {-4900, false, 0},  // resting off centre reads 0
        {32767, false, 1},    {-32768, false, -1},     {32767, true, -1},  // pads report up as negative
        {-32768, true, 1},    {static_cast<int>(32767 * 0.575f), false, 0.5f},
    };
    for (const Case& c : sticks) EXPECT_NEAR(Gamepad::stick(c.raw, c.flip), c.stick, 1e-3f) << c.raw << (c.flip ? " flipped" : "");
    EXPECT_FLOAT_EQ(Gamepad::trigger(0), 0);
    EXPECT_FLOAT_EQ(Gamepad::trigger(1000), 0);
    EXPECT_FLOAT_EQ(Gamepad::trigger(32767), 1);
    EXPECT_FLOAT_EQ(Gamepad::trigger(-5), 0);
    // 20000 is about 0.61 of full travel; the lower bound leaves room for what the dead zone takes
    // off.
    EXPECT_GT(Gamepad::trigger(20000), 0.55f);
}

}
}
