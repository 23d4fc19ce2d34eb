#include "platform/input/KeyMap.h"

#include "platform/input/Gamepad.h"
#include "platform/input/Input.h"

namespace trelm {

KeyMap KeyMap::defaults() {
    KeyMap m;
    m.bindAxis("a", "Horizontal", -1);
    m.bindAxis("left", "Horizontal", -1);
    m.bindAxis("d", "Horizontal", 1);
    m.bindAxis("right", "Horizontal", 1);
    m.bindAxis("s", "Vertical", -1);
    m.bindAxis("down", "Vertical", -1);
    m.bindAxis("w", "Vertical", 1);
    m.bindAxis("up", "Vertical", 1);
    m.bindButton("space", "Fire1");
    m.bindButton("left ctrl", "Fire1");
    m.bindButton("left alt", "Fire2");
    m.bindButton("e", "Fire2");
    m.bindButton("c", "C");
    m.bindButton("left shift", "Forward");
    m.bindButton("b", "Handbrake");

    m.bindAnalog(Gamepad::kLeftX, "Horizontal", 1);
    m.bindAnalog(Gamepad::kLeftY, "Vertical", 1);
    m.bindAnalog(Gamepad::kRightX, "Mouse X", 1);
    m.bindAnalog(Gamepad::kRightY, "Mouse Y", 1);
    // A driving game's pedals: the right trigger pulls, the left brakes and then reverses.
    m.bindAnalog(Gamepad::kRightTrigger, "Vertical", 1);
    m.bindAnalog(Gamepad::kLeftTrigger, "Vertical", -1);
    m.bindButton(Gamepad::kA, "Fire1");
    // A also presses the focused menu button, as Enter does.
    m.bindKey(Gamepad::kA, "return");
    m.bindButton(Gamepad::kB, "Fire2");
    m.bindButton(Gamepad::kY, "C");
    m.bindButton(Gamepad::kX, "Forward");
    m.bindButton(Gamepad::kRightShoulder, "Forward");
    m.bindButton(Gamepad::kLeftShoulder, "Handbrake");
    m.bindKey(Gamepad::kStart, "escape");
    m.bindKey(Gamepad::kDpadUp, "up");
    m.bindKey(Gamepad::kDpadDown, "down");
    m.bindKey(Gamepad::kDpadLeft, "left");
    m.bindKey(Gamepad::kDpadRight, "right");
    return m;
}

void KeyMap::bindAxis(std::string_view key, std::string axis, float value) {
    bindings_[Input::keyName(key)].push_back({std::move(axis), value, Kind::Axis});
}

void KeyMap::bindButton(std::string_view key, std::string button) {
    bindings_[Input::keyName(key)].push_back({std::move(button), 0, Kind::Button});
}

void KeyMap::bindKey(std::string_view key, std::string_view target) {
    bindings_[Input::keyName(key)].push_back({Input::keyName(target), 0, Kind::Key});
}

void KeyMap::bindAnalog(std::string_view control, std::string axis, float scale) {
    bindings_[Input::keyName(control)].push_back({std::move(axis), scale, Kind::Analog});
}

void KeyMap::unbind(std::string_view key) { bindings_.erase(Input::keyName(key)); }

void KeyMap::apply(Input& input, std::string_view key, bool down) const {
    // A source per key lets "a" and "left" both hold Horizontal without one release cancelling the other.
    const std::string name(key);
    feed(input, name, "key " + name, down, true);
}

void KeyMap::feed(Input& input, const std::string& key, const std::string& source, bool down, bool followKeys) const {
    auto it = bindings_.find(key);
    if (it == bindings_.end()) return;
    for (const Binding& b : it->second) {
        switch (b.kind) {
        case Kind::Axis: input.setAxis(b.name, source, down ? b.value : 0.0f); break;
        case Kind::Button: input.setButton(b.name, source, down); break;
        case Kind::Key:
            if (!followKeys) break;
            input.holdKey(b.name, source, down);
            // The target's bindings under this key's own source, so the keyboard's arrow and
            // the d-pad's can both hold "Vertical" and let go of it independently.
            feed(input, b.name, source + " > " + b.name, down, false);
            break;
        case Kind::Analog: break;
        }
    }
}

void KeyMap::applyAnalog(Input& input, std::string_view control, float value) const {
    auto it = bindings_.find(std::string(control));
    if (it == bindings_.end()) return;
    const std::string source = "analog " + std::string(control);
    for (const Binding& b : it->second)
        if (b.kind == Kind::Analog) input.setAxis(b.name, source, value * b.value);
}

}
