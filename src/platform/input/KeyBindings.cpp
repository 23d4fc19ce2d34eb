/*
 * Keeps a table of rows and slots holding control names, and changes it only through bind() and
 * clear(), which refuse edits that would break its rules. Names pass through Input::keyName()
 * before they are compared, so slots hold folded spellings. toMap() turns the table into the key
 * map the input service applies, by swapping the default rows for the current ones. code() and
 * control() translate between a name and its stored number, and reserved() leans on code(), so a
 * control without a number cannot be bound.
 */
#include "platform/input/KeyBindings.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "platform/input/Actions.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Input.h"

namespace trelm {
namespace {

using Kind = KeyBindings::Kind;

// Marks the row names for the catalogues (the keys page shows them through the text element,
// which translates); this layer stands below the text one, so the marker is spelled out here.
#define N_(text) text

// The row order is shared with the slots in defaults() and with kPauseRow, so moving a row means
// changing all three.
constexpr KeyBindings::Row kRows[] = {
    {"Vertical+", Actions::Vertical, 1, Kind::Axis, N_("Vertical +: drive, climb")},
    {"Vertical-", Actions::Vertical, -1, Kind::Axis, N_("Vertical -: brake, dive")},
    {"Horizontal-", Actions::Horizontal, -1, Kind::Axis, N_("Horizontal -: left")},
    {"Horizontal+", Actions::Horizontal, 1, Kind::Axis, N_("Horizontal +: right")},
    {"Fire1", Actions::Fire1, 0, Kind::Button, N_("Fire1: cannon, gun")},
    {"Fire2", Actions::Fire2, 0, Kind::Button, N_("Fire2: missiles")},
    {"Forward", Actions::Forward, 0, Kind::Button, N_("Forward: fly forward")},
    {"Handbrake", Actions::Handbrake, 0, Kind::Button, N_("Handbrake")},
    {"C", Actions::C, 0, Kind::Button, N_("C: switch camera")},
    {"pause", "escape", 0, Kind::Pause, N_("Pause")},
};
constexpr int kPauseRow = 9;
// This checks only the number of rows; a changed order still compiles.
static_assert(std::size(kRows) == 10, "KeyBindings keeps one slot array per row");

// The buttons a slot can hold, in the order their stored numbers count (append only: a stored
// number is a place in this list).
constexpr const char* kPadButtons[] = {
    Gamepad::kA,         Gamepad::kB,           Gamepad::kX,         Gamepad::kY,
    Gamepad::kBack,      Gamepad::kGuide,       Gamepad::kStart,     Gamepad::kLeftStick,
    Gamepad::kRightStick, Gamepad::kLeftShoulder, Gamepad::kRightShoulder,
};
// Parallel to kPadButtons: padIndex() gives one index for both lists, so a new button needs an
// entry at the same place in each.
constexpr const char* kPadShort[] = {"A", "B", "X", "Y", "Back", "Guide", "Start", "L3", "R3", "LB", "RB"};

// The d-pad presses the arrows and Enter, Escape and Backspace run the menus and the page itself.
constexpr const char* kReserved[] = {
    "return", "keypad enter", "escape", "backspace", "delete", Gamepad::kBack, Gamepad::kGuide,
    Gamepad::kDpadUp, Gamepad::kDpadDown, Gamepad::kDpadLeft, Gamepad::kDpadRight,
};

int padIndex(std::string_view control) {
    for (std::size_t i = 0; i < std::size(kPadButtons); ++i)
        if (control == kPadButtons[i]) return static_cast<int>(i);
    return -1;
}

// at() returns a reference, so the empty answer must be an object that outlives the call.
const std::string kNone;

}

std::span<const KeyBindings::Row> KeyBindings::rows() { return kRows; }

int KeyBindings::rowOf(std::string_view id) {
    for (int r = 0; r < rowCount(); ++r)
        if (id == kRows[r].id) return r;
    return -1;
}

KeyBindings KeyBindings::defaults() {
    KeyBindings b;
    // Filled by position, one line per row of kRows. toMap() takes exactly these pairs off
    // KeyMap::defaults(), so a key or button added there but not here stays bound whatever the
    // player picks.
    b.slots_ = {{
        {"w", "up", ""},
        {"s", "down", ""},
        {"a", "left", ""},
        {"d", "right", ""},
        {"space", "left ctrl", Gamepad::kA},
        {"left alt", "e", Gamepad::kB},
        {"left shift", Gamepad::kX, Gamepad::kRightShoulder},
        {"b", Gamepad::kLeftShoulder, ""},
        {"c", Gamepad::kY, ""},
        {"escape", Gamepad::kStart, ""},
    }};
    return b;
}

const std::string& KeyBindings::at(int row, int slot) const {
    if (row < 0 || row >= rowCount() || slot < 0 || slot >= kSlots) return kNone;
    return slots_[static_cast<std::size_t>(row)][static_cast<std::size_t>(slot)];
}

bool KeyBindings::fixed(int row, int slot) { return row == kPauseRow && slot == 0; }

bool KeyBindings::reserved(std::string_view control) {
    const std::string name = Input::keyName(control);
    if (name.empty()) return true;
    for (const char* r : kReserved)
        if (name == r) return true;
    // A name that code() cannot number could not be stored and read back, so it counts as reserved
    // too.
    return code(name) == 0;
}

int KeyBindings::rowHolding(std::string_view control) const {
    const std::string name = Input::keyName(control);
    // Without the test for an empty name, an empty control would match the first empty slot and
    // report its row as the holder.
    for (int r = 0; r < rowCount(); ++r)
        for (const std::string& s : slots_[static_cast<std::size_t>(r)])
            if (!name.empty() && s == name) return r;
    return -1;
}

KeyBindings::Result KeyBindings::bind(int row, int slot, std::string_view control) {
    if (row < 0 || row >= rowCount() || slot < 0 || slot >= kSlots) return {Outcome::Reserved};
    if (fixed(row, slot)) return {Outcome::Fixed};
    const std::string name = Input::keyName(control);
    std::string& here = slots_[static_cast<std::size_t>(row)][static_cast<std::size_t>(slot)];
    // Tested before reserved(), so an empty control gives Same on an empty slot and Reserved on a
    // filled one; emptying a slot is left to clear().
    if (here == name) return {Outcome::Same};
    if (reserved(name)) return {Outcome::Reserved};
    // One row per control: a key that both fired and braked would do both at once.
    if (const int holder = rowHolding(name); holder >= 0) return {Outcome::Taken, holder};
    // Reached only when no slot holds the name, the same row included: with the defaults, putting
    // "up" in slot 2 of row 0 gives Taken with row 0, because slot 1 has it.
    here = name;
    return {Outcome::Bound};
}

bool KeyBindings::clear(int row, int slot) {
    if (row < 0 || row >= rowCount() || slot < 0 || slot >= kSlots || fixed(row, slot)) return false;
    slots_[static_cast<std::size_t>(row)][static_cast<std::size_t>(slot)].clear();
    return true;
}

KeyMap KeyBindings::toMap() const {
    KeyMap map = KeyMap::defaults();
    const KeyBindings base = defaults();
    const auto each = [](const KeyBindings& b, auto&& f) {
        for (int r = 0; r < rowCount(); ++r)
            for (const std::string& c : b.slots_[static_cast<std::size_t>(r)])
                if (!c.empty()) f(kRows[r], c);
    };
    // All defaults come off before anything goes on. Both sides of an axis share one input name,
    // so going row by row would fail when "s" moves to "Vertical+": the later unbind of "s" from
    // Vertical for the "Vertical-" row would remove the new binding. Other bindings of the same
    // control, such as A as "return", have another name and stay.
    each(base, [&](const Row& row, const std::string& c) { map.unbind(c, row.input); });
    each(*this, [&](const Row& row, const std::string& c) {
        switch (row.kind) {
        case Kind::Axis: map.bindAxis(c, row.input, row.value); break;
        case Kind::Button: map.bindButton(c, row.input); break;
        case Kind::Pause:
            // Escape is itself the key this row presses, so only the row's other controls need a
            // binding to it.
            if (c != row.input) map.bindKey(c, row.input);
            break;
        }
    });
    return map;
}

int KeyBindings::code(std::string_view control) {
    const std::string name = Input::keyName(control);
    if (name.empty()) return 0;
    // Place 0 becomes -1 and place 10 becomes -11, which keeps buttons below zero, apart from the
    // empty slot's 0 and SDL's key codes.
    if (const int pad = padIndex(name); pad >= 0) return -1 - pad;
    if (name.rfind("gamepad ", 0) == 0) return 0;
    const SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
    if (key == SDLK_UNKNOWN) return 0;
    // Only a name that comes back as itself: the window names keys the same way.
    return Input::keyName(SDL_GetKeyName(key)) == name ? static_cast<int>(key) : 0;
}

std::string KeyBindings::control(int code) {
    if (code < 0) {
        // Undoes -1 - place: -11 gives 10, the last button, and -12 gives 11, which is out of
        // range and yields "". Even the lowest int does not overflow here.
        const int pad = -1 - code;
        return pad < static_cast<int>(std::size(kPadButtons)) ? kPadButtons[pad] : "";
    }
    // A key code is a character (below Unicode's end) or a scan code with SDL's mark; SDL names
    // any other number too, as a made-up character.
    const bool character = code > 0 && code < 0x110000;
    // Keys without a character, such as the arrows, carry the mark bit, and the rest of the number
    // must be a real scan code. A code of 0 passes neither test and so reads as empty.
    const bool scanned = (code & SDLK_SCANCODE_MASK) != 0 && (code & ~SDLK_SCANCODE_MASK) < SDL_NUM_SCANCODES;
    if (!character && !scanned) return "";
    const char* name = SDL_GetKeyName(static_cast<SDL_Keycode>(code));
    if (!name || !*name) return "";
    std::string out = Input::keyName(name);
    // The name must lead back to the same number, so a control has one valid code: 65 would be
    // named "a", whose code is 97, and is turned down.
    return KeyBindings::code(out) == code ? out : "";
}

std::string KeyBindings::displayName(std::string_view control) {
    const std::string name = Input::keyName(control);
    if (const int pad = padIndex(name); pad >= 0) return std::string("Pad ") + kPadShort[pad];
    std::string out = name;
    bool start = true;
    for (char& c : out) {
        if (start && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        // Only a letter right after a space, or at the very start, is raised, so "left ctrl"
        // becomes "Left Ctrl"; bytes outside a to z pass unchanged.
        start = c == ' ';
    }
    return out;
}

}
