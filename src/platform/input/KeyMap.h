#pragma once
// Which keys and gamepad controls drive which named axes and buttons. The input service applies
// it to every key and analog control it is fed, so the window layer and test drivers only ever
// feed controls by name.
//
// The defaults, keyboard:
//   "a" / "left"  -> "Horizontal" -1      "d" / "right" -> "Horizontal" +1
//   "s" / "down"  -> "Vertical"   -1      "w" / "up"    -> "Vertical"   +1
//   "space", "left ctrl" -> "Fire1"       "left alt", "e" -> "Fire2"
//   "c" -> "C"                            "left shift" -> "Forward"
//   "b" -> "Handbrake"
// Gamepad (buttons arrive as keys named "gamepad a" and so on, see Gamepad.h):
//   left stick -> "Horizontal" / "Vertical"     right stick -> "Mouse X" / "Mouse Y"
//   right trigger -> "Vertical" +  (throttle)   left trigger -> "Vertical" -  (brake, reverse)
//   a -> "Fire1" and key "return"   b -> "Fire2"   y -> "C"   x, right shoulder -> "Forward"
//   left shoulder -> "Handbrake"   start -> key "escape"   d-pad -> keys "up", "down", "left", "right"
// Opposite controls held together cancel out; two controls for the same side do not add past 1.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace trelm {

class Input;

class KeyMap {
public:
    // The game's default bindings listed above.
    static KeyMap defaults();

    // Makes `key` push `axis` towards `value` while held.
    void bindAxis(std::string_view key, std::string axis, float value);
    // Makes `key` hold `button` while held.
    void bindButton(std::string_view key, std::string button);
    // Makes `key` hold another key, `target`, and with it the target's own axes and buttons (a
    // gamepad's d-pad holding the arrow keys). Only one step: a target's own key bindings are
    // not followed.
    void bindKey(std::string_view key, std::string_view target);
    // Makes the analog control `control` (a stick axis, a trigger) push `axis` by its value
    // times `scale`.
    void bindAnalog(std::string_view control, std::string axis, float scale);
    // Forgets every binding of `key` or control.
    void unbind(std::string_view key);
    // Forgets the bindings of `key` that feed `name` (an axis, a button or a target key).
    void unbind(std::string_view key, std::string_view name);
    // Forgets every binding.
    void clear() { bindings_.clear(); }

    // Feeds the axes, buttons and keys bound to `key` going down or up; each key is its own source.
    void apply(Input& input, std::string_view key, bool down) const;
    // Feeds the axes bound to the analog `control` at `value`; each control is its own source.
    void applyAnalog(Input& input, std::string_view control, float value) const;
    // Whether `key` has any binding.
    bool binds(std::string_view key) const { return bindings_.count(std::string(key)) != 0; }
    // Every axis the bindings feed (keys and analog controls alike), and every button.
    std::vector<std::string_view> axes() const;
    std::vector<std::string_view> buttons() const;

private:
    enum class Kind { Axis, Button, Key, Analog };
    struct Binding {
        std::string name;
        float value = 0;  // axes: the value held; analog: the scale
        Kind kind = Kind::Button;
    };
    void feed(Input& input, const std::string& key, const std::string& source, bool down, bool followKeys) const;

    std::unordered_map<std::string, std::vector<Binding>> bindings_;
};

}
