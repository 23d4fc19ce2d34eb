#pragma once
// The keys and gamepad buttons a player has chosen for the game's named inputs. Each row is one
// named input (one side of an axis) with up to kSlots controls; the key map is made from the
// defaults with these rows put in their place, so the sticks, the triggers, the d-pad (it presses
// the arrow keys) and A as Enter stay as they are.
//
// A control is bound to one row at most: binding a control another row holds is refused, as is
// binding a key the menus need (Enter, Escape, Backspace) or the d-pad. Escape always pauses; the
// pause row's other slots add controls that press it.
//
// For the store a control has a number: a keyboard key its SDL key code, a gamepad button
// -1 - its place in the button list (KeyBindings.cpp, append only), an empty slot 0.
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "platform/input/KeyMap.h"

namespace trelm {

class KeyBindings {
public:
    static constexpr int kSlots = 3;
    enum class Kind { Axis, Button, Pause };
    struct Row {
        const char* id;      // the named input and its side: "Vertical+", "Fire1", "pause"
        const char* input;   // what it feeds: an axis, a button, or the key "escape"
        float value;         // an axis row: the value its controls hold
        Kind kind;
        const char* label;   // shown on the controls page
    };
    // Every row, in the order the controls page lists them.
    static std::span<const Row> rows();
    static int rowCount() { return static_cast<int>(rows().size()); }
    // The row of `id`, or -1.
    static int rowOf(std::string_view id);

    enum class Outcome {
        Bound,     // the slot now holds the control
        Same,      // the slot already held it
        Taken,     // another slot holds it (`row` says which); nothing changed
        Reserved,  // the menus need it, or it is not a key or button; nothing changed
        Fixed,     // that slot cannot change (Escape on the pause row)
    };
    struct Result {
        Outcome outcome;
        int row = -1;  // Taken: the row that holds the control
    };

    // The game's default keys and buttons.
    static KeyBindings defaults();

    // The control in a slot ("" when empty or out of range).
    const std::string& at(int row, int slot) const;
    // Puts `control` (a key or gamepad button name, any case) in the slot.
    Result bind(int row, int slot, std::string_view control);
    // Empties the slot; false for a fixed slot or one out of range.
    bool clear(int row, int slot);
    // Whether a slot never changes.
    static bool fixed(int row, int slot);
    // The row holding `control`, or -1.
    int rowHolding(std::string_view control) const;
    // Whether the menus or the d-pad need `control`, so it cannot be bound.
    static bool reserved(std::string_view control);

    // The key map: the defaults with every row's default controls taken off and these put on.
    KeyMap toMap() const;

    // The number a control is stored as (0 when it is none this game can name), and back ("" for
    // a number that names nothing).
    static int code(std::string_view control);
    static std::string control(int code);
    // A control as the controls page shows it: "Left Shift", "W", "Pad RB".
    static std::string displayName(std::string_view control);

    bool operator==(const KeyBindings&) const = default;

private:
    std::array<std::array<std::string, kSlots>, 10> slots_{};
};

}
