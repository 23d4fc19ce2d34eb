/*
 * Maps a folded control name to a list of bindings and plays them into Input when that control
 * changes. The bind methods append to a control's list and the unbind methods take entries out,
 * while apply() handles keys and buttons and applyAnalog() handles sticks and triggers. Each
 * passes Input a source string built from the control's name, and a release must arrive under the
 * same string as its press to undo it. Both look the control up exactly as given, so callers pass
 * names already folded.
 */
#include "platform/input/KeyMap.h"

#include "platform/input/Actions.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Input.h"

namespace trelm {

KeyMap KeyMap::defaults() {
    using A = Actions;
    KeyMap m;
    m.bindAxis("a", A::Horizontal, -1);
    m.bindAxis("left", A::Horizontal, -1);
    m.bindAxis("d", A::Horizontal, 1);
    m.bindAxis("right", A::Horizontal, 1);
    m.bindAxis("s", A::Vertical, -1);
    m.bindAxis("down", A::Vertical, -1);
    m.bindAxis("w", A::Vertical, 1);
    m.bindAxis("up", A::Vertical, 1);
    m.bindButton("space", A::Fire1);
    m.bindButton("left ctrl", A::Fire1);
    m.bindButton("left alt", A::Fire2);
    m.bindButton("e", A::Fire2);
    m.bindButton("c", A::C);
    m.bindButton("left shift", A::Forward);
    m.bindButton("b", A::Handbrake);

    m.bindAnalog(Gamepad::kLeftX, A::Horizontal, 1);
    m.bindAnalog(Gamepad::kLeftY, A::Vertical, 1);
    m.bindAnalog(Gamepad::kRightX, A::MouseX, 1);
    m.bindAnalog(Gamepad::kRightY, A::MouseY, 1);
    // A driving game's pedals: the right trigger pulls, the left brakes and then reverses.
    m.bindAnalog(Gamepad::kRightTrigger, A::Vertical, 1);
    // The negative scale turns a pull of 0.25 into -0.25; each trigger is its own source, so with
    // the right one at 1 the axis sums to 0.75.
    m.bindAnalog(Gamepad::kLeftTrigger, A::Vertical, -1);
    m.bindButton(Gamepad::kA, A::Fire1);
    // A also presses the focused menu button, as Enter does.
    m.bindKey(Gamepad::kA, "return");
    m.bindButton(Gamepad::kB, A::Fire2);
    m.bindButton(Gamepad::kY, A::C);
    m.bindButton(Gamepad::kX, A::Forward);
    m.bindButton(Gamepad::kRightShoulder, A::Forward);
    m.bindButton(Gamepad::kLeftShoulder, A::Handbrake);
    m.bindKey(Gamepad::kStart, "escape");
    m.bindKey(Gamepad::kDpadUp, "up");
    m.bindKey(Gamepad::kDpadDown, "down");
    m.bindKey(Gamepad::kDpadLeft, "left");
    m.bindKey(Gamepad::kDpadRight, "right");
    return m;
}

// Appends without looking for an earlier binding, so one key can drive several things. The axis
// name is kept as given, since only control names are folded.
void KeyMap::bindAxis(std::string_view key, std::string axis, float value) {
    bindings_[Input::keyName(key)].push_back({std::move(axis), value, Kind::Axis});
}

void KeyMap::bindButton(std::string_view key, std::string button) {
    bindings_[Input::keyName(key)].push_back({std::move(button), 0, Kind::Button});
}

void KeyMap::bindKey(std::string_view key, std::string_view target) {
    // The target is folded as well because feed() uses it as a lookup key in this same table.
    bindings_[Input::keyName(key)].push_back({Input::keyName(target), 0, Kind::Key});
}

void KeyMap::bindAnalog(std::string_view control, std::string axis, float scale) {
    bindings_[Input::keyName(control)].push_back({std::move(axis), scale, Kind::Analog});
}

void KeyMap::unbind(std::string_view key) { bindings_.erase(Input::keyName(key)); }

void KeyMap::unbind(std::string_view key, std::string_view name) {
    auto it = bindings_.find(Input::keyName(key));
    if (it == bindings_.end()) return;
    // Analog bindings stay even when the name matches, so taking a key off an axis cannot remove a
    // stick from it.
    std::erase_if(it->second, [&](const Binding& b) { return b.kind != Kind::Analog && b.name == name; });
    // An empty list must go too, because binds() only asks whether the entry exists.
    if (it->second.empty()) bindings_.erase(it);
}

// The views point into the stored bindings, so they last only until those are changed or
// destroyed. A name appears once per binding, repeats included, in no fixed order.
std::vector<std::string_view> KeyMap::axes() const {
    std::vector<std::string_view> out;
    for (const auto& [key, list] : bindings_)
        for (const Binding& b : list)
            if (b.kind == Kind::Axis || b.kind == Kind::Analog) out.push_back(b.name);
    return out;
}

std::vector<std::string_view> KeyMap::buttons() const {
    std::vector<std::string_view> out;
    for (const auto& [key, list] : bindings_)
        for (const Binding& b : list)
            if (b.kind == Kind::Button) out.push_back(b.name);
    return out;
}

void KeyMap::apply(Input& input, std::string_view key, bool down) const {
    // A source per key lets "a" and "left" both hold Horizontal without one release cancelling the other.
    const std::string name(key);
    feed(input, name, "key " + name, down, true);
}

void KeyMap::feed(Input& input, const std::string& key, const std::string& source, bool down, bool followKeys) const {
    // The loop below walks a list inside this table, so nothing that Input does in response may
    // change this map before it ends.
    auto it = bindings_.find(key);
    if (it == bindings_.end()) return;
    for (const Binding& b : it->second) {
        switch (b.kind) {
        case Kind::Axis: input.setAxis(b.name, source, down ? b.value : 0.0f); break;
        case Kind::Button: input.setButton(b.name, source, down); break;
        case Kind::Key:
            // False on the nested call, which stops after one step: two keys bound to each other
            // do not recurse forever.
            if (!followKeys) break;
            input.holdKey(b.name, source, down);
            // The target's bindings under this key's own source, so the keyboard's arrow and
            // the d-pad's can both hold "Vertical" and let go of it independently.
            feed(input, b.name, source + " > " + b.name, down, false);
            break;
        // An analog binding needs a value rather than up or down, so applyAnalog() deals with it.
        case Kind::Analog: break;
        }
    }
}

void KeyMap::applyAnalog(Input& input, std::string_view control, float value) const {
    auto it = bindings_.find(std::string(control));
    if (it == bindings_.end()) return;
    const std::string source = "analog " + std::string(control);
    // The product is passed on unclamped, and a control back at 0 sends 0, which removes its
    // contribution. Key and button bindings of the same control are left to apply().
    for (const Binding& b : it->second)
        if (b.kind == Kind::Analog) input.setAxis(b.name, source, value * b.value);
}

}
