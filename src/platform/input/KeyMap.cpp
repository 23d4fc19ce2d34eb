#include "platform/input/KeyMap.h"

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
    return m;
}

void KeyMap::bindAxis(std::string_view key, std::string axis, float value) {
    bindings_[Input::keyName(key)].push_back({std::move(axis), value, true});
}

void KeyMap::bindButton(std::string_view key, std::string button) {
    bindings_[Input::keyName(key)].push_back({std::move(button), 0, false});
}

void KeyMap::unbind(std::string_view key) { bindings_.erase(Input::keyName(key)); }

void KeyMap::apply(Input& input, std::string_view key, bool down) const {
    auto it = bindings_.find(std::string(key));
    if (it == bindings_.end()) return;
    // A source per key lets "a" and "left" both hold Horizontal without one release cancelling the other.
    const std::string source = "key " + std::string(key);
    for (const Binding& b : it->second) {
        if (b.axis) input.setAxis(b.name, source, down ? b.value : 0.0f);
        else input.setButton(b.name, source, down);
    }
}

}
