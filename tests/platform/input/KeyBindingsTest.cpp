/*
 * Checks a table of control slots, the key map made from it and the stored numbers for its
 * controls. Tests edit a copy of the default table with bind and clear, then turn it into a key
 * map. The map is judged by pressing one control in a fresh engine and recording which axes,
 * buttons and keys respond, so its inner layout is not compared. The last test hands the table to
 * a running input service instead, where an extra layer has to survive the change.
 */
#include "platform/input/KeyBindings.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/input/Actions.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Input.h"

namespace trelm {
namespace {

using Outcome = KeyBindings::Outcome;

int row(const char* id) { return KeyBindings::rowOf(id); }

// What one control does through a map: the two movement axes, the named buttons and the keys it holds.
struct Effect {
    float horizontal = 0, vertical = 0;
    std::vector<std::string> buttons;
    // True only when the map holds these keys on behalf of another control; pressing escape or
    // return itself leaves its own flag false.
    bool escape = false, enter = false;
    // Compares the axis values exactly and the buttons in order, which is stable because effectOf
    // collects them in the order of Actions::buttons().
    bool operator==(const Effect&) const = default;
};

// Each call builds its own engine, so a control held for one probe cannot show up in the next. The
// reads have to follow latch, which brings the key set just before into the frame's state.
Effect effectOf(const KeyMap& map, const std::string& control) {
    Engine engine;
    Input& in = engine.service<Input>();
    in.setKeyMap(map);
    in.setKey(control, true);
    in.latch();
    Effect e{in.getAxis(Actions::Horizontal), in.getAxis(Actions::Vertical), {}, in.getKey("escape") && control != "escape",
             in.getKey("return") && control != "return"};
    for (const char* b : Actions::buttons())
        if (in.getButton(b)) e.buttons.push_back(b);
    return e;
}

// The defaults on the keys page are the game's own key map, control for control.
TEST(KeyBindingsTest, DefaultsMakeTheDefaultKeyMap) {
    const KeyBindings keys = KeyBindings::defaults();
    const KeyMap made = keys.toMap();
    const KeyMap original = KeyMap::defaults();
    // These are compared whether or not a slot holds them; the loop then adds the content of every
    // filled slot. A control listed twice is only compared twice.
    std::vector<std::string> controls = {"x", "return", Gamepad::kDpadUp, Gamepad::kStart, Gamepad::kBack};
    for (int r = 0; r < KeyBindings::rowCount(); ++r)
        for (int s = 0; s < KeyBindings::kSlots; ++s)
            if (!keys.at(r, s).empty()) controls.push_back(keys.at(r, s));
    for (const std::string& c : controls) {
        SCOPED_TRACE(c);
        EXPECT_EQ(effectOf(made, c), effectOf(original, c));
    }
}

TEST(KeyBindingsTest, ASlotTakesAFreeControlAndRefusesTheRest) {
    struct Case {
        const char* row;
        int slot;
        const char* control;
        Outcome outcome;
        const char* holder;
    };
    // A null holder means the row in the result is not checked. Taken names the row that already
    // has the control: e belongs to Fire2, so Fire1 is refused it.
    const Case cases[] = {
        {"Fire1", 0, "f", Outcome::Bound, nullptr},
        {"Fire1", 0, "F", Outcome::Bound, nullptr},  // names fold to lower case
        {"Fire1", 2, Gamepad::kLeftStick, Outcome::Bound, nullptr},
        {"Fire1", 0, "space", Outcome::Same, nullptr},
        {"Fire1", 1, "e", Outcome::Taken, "Fire2"},
        {"Vertical+", 2, "down", Outcome::Taken, "Vertical-"},
        {"C", 1, Gamepad::kX, Outcome::Taken, "Forward"},
        {"Fire1", 0, "return", Outcome::Reserved, nullptr},
        {"Fire1", 0, "escape", Outcome::Reserved, nullptr},
        {"Fire1", 0, "backspace", Outcome::Reserved, nullptr},
        {"Fire1", 0, Gamepad::kDpadLeft, Outcome::Reserved, nullptr},
        {"Fire1", 0, "no such key", Outcome::Reserved, nullptr},
        {"Fire1", 0, "", Outcome::Reserved, nullptr},
        {"pause", 0, "p", Outcome::Fixed, nullptr},
        {"pause", 2, "p", Outcome::Bound, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.row) + " " + c.control);
        // A new table for each case keeps them independent; otherwise the "F" case would find the
        // f bound by the case before it.
        KeyBindings keys = KeyBindings::defaults();
        const std::string before = keys.at(row(c.row), c.slot);
        const KeyBindings::Result r = keys.bind(row(c.row), c.slot, c.control);
        EXPECT_EQ(r.outcome, c.outcome);
        if (c.holder) {
            EXPECT_EQ(r.row, row(c.holder));
        }
        // The expected value goes through keyName, so after binding "F" the slot must hold the
        // folded name, not the text passed in.
        if (c.outcome == Outcome::Bound) EXPECT_EQ(keys.at(row(c.row), c.slot), Input::keyName(c.control));
        else EXPECT_EQ(keys.at(row(c.row), c.slot), before) << "a refusal changes nothing";
    }
}

TEST(KeyBindingsTest, TheMapFollowsTheChoices) {
    KeyBindings keys = KeyBindings::defaults();
    ASSERT_EQ(keys.bind(row("Fire1"), 0, "f").outcome, Outcome::Bound);
    ASSERT_TRUE(keys.clear(row("Fire1"), 2));  // pad A off Fire1
    ASSERT_TRUE(keys.clear(row("Horizontal-"), 1));
    // Slot 1 held left, so j replaces only that key: left now gives 0, while a, in another slot of
    // the row, still gives -1.
    ASSERT_EQ(keys.bind(row("Horizontal-"), 1, "j").outcome, Outcome::Bound);
    ASSERT_TRUE(keys.clear(row("pause"), 1));  // start no longer pauses
    ASSERT_EQ(keys.bind(row("pause"), 2, "p").outcome, Outcome::Bound);
    EXPECT_FALSE(keys.clear(row("pause"), 0)) << "Escape always pauses";
    const KeyMap map = keys.toMap();

    EXPECT_EQ(effectOf(map, "f").buttons, std::vector<std::string>{"Fire1"});
    EXPECT_TRUE(effectOf(map, "space").buttons.empty());
    EXPECT_FLOAT_EQ(effectOf(map, "j").horizontal, -1);
    EXPECT_FLOAT_EQ(effectOf(map, "left").horizontal, 0);
    EXPECT_FLOAT_EQ(effectOf(map, "a").horizontal, -1);
    // Off Fire1, A still presses Enter in the menus; the d-pad still holds the arrows.
    const Effect a = effectOf(map, Gamepad::kA);
    EXPECT_TRUE(a.buttons.empty());
    EXPECT_TRUE(a.enter);
    // Pausing is seen through the escape flag, because a control in the pause row acts by holding
    // the escape key.
    EXPECT_TRUE(effectOf(map, "p").escape);
    EXPECT_FALSE(effectOf(map, Gamepad::kStart).escape);
}

TEST(KeyBindingsTest, ControlsRoundTripThroughTheirStoredNumbers) {
    const char* names[] = {"a", "f", "0", "space", "left shift", "right ctrl", "up", "f12", "keypad 5", "tab",
                           Gamepad::kA, Gamepad::kRightShoulder, Gamepad::kRightStick};
    for (const char* n : names) {
        SCOPED_TRACE(n);
        const int code = KeyBindings::code(n);
        // Zero stands for no control, so no real name may map to it.
        EXPECT_NE(code, 0);
        EXPECT_EQ(KeyBindings::control(code), n);
    }
    // Stable numbers: stores written by earlier games must read the same.
    EXPECT_EQ(KeyBindings::code("f"), 'f');
    // Pad controls take negative numbers, which keeps them apart from key codes such as 102 for f.
    EXPECT_EQ(KeyBindings::code(Gamepad::kA), -1);
    for (const char* none : {"", "gamepad dpad sideways", "no such key"}) EXPECT_EQ(KeyBindings::code(none), 0) << none;
    EXPECT_EQ(KeyBindings::control(0), "");
    // A number that matches no control gives an empty name.
    EXPECT_EQ(KeyBindings::control(-99), "");
    EXPECT_EQ(KeyBindings::displayName("left shift"), "Left Shift");
    EXPECT_EQ(KeyBindings::displayName(Gamepad::kRightShoulder), "Pad RB");
}

// The flying bus's layer stays on when the keys change under it, and follows them.
TEST(KeyBindingsTest, ALayerIsMadeAgainWhenTheKeysChange) {
    Engine engine;
    Input& in = engine.service<Input>();
    in.setKeyMapLayer([](KeyMap& m, const KeyBindings&) { m.bindButton("l", Actions::Jump); });
    KeyBindings keys = KeyBindings::defaults();
    ASSERT_EQ(keys.bind(row("Fire1"), 0, "f").outcome, Outcome::Bound);
    // The layer was set before these bindings, so the rebuilt map must contain both the new f for
    // Fire1 and the layer's l for Jump.
    in.setBindings(keys);
    in.setKey("l", true);
    in.setKey("f", true);
    in.latch();
    EXPECT_TRUE(in.getButton(Actions::Jump));
    EXPECT_TRUE(in.getButton(Actions::Fire1));
    // An empty function removes the layer. The l key is still down, yet Jump must be off after the
    // next latch.
    in.setKeyMapLayer({});
    in.latch();
    EXPECT_FALSE(in.getButton(Actions::Jump));
    EXPECT_EQ(in.keysPressed().size(), 0u) << "keys pressed are this frame's only";
}

}
}
