#pragma once
// Which keys drive which named axes and buttons. The input service applies it to every key it is
// fed, so the window layer and test drivers only ever feed keys by name.
//
// The defaults:
//   "a" / "left"  -> "Horizontal" -1      "d" / "right" -> "Horizontal" +1
//   "s" / "down"  -> "Vertical"   -1      "w" / "up"    -> "Vertical"   +1
//   "space", "left ctrl" -> "Fire1"       "left alt", "e" -> "Fire2"
//   "c" -> "C"                            "left shift" -> "Forward"
// Opposite keys held together cancel out; two keys for the same side do not add past 1.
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
    // Forgets every binding of `key`.
    void unbind(std::string_view key);
    // Forgets every binding.
    void clear() { bindings_.clear(); }

    // Feeds the axes and buttons bound to `key` going down or up; each key is its own source.
    void apply(Input& input, std::string_view key, bool down) const;
    // Whether `key` has any binding.
    bool binds(std::string_view key) const { return bindings_.count(std::string(key)) != 0; }

private:
    struct Binding {
        std::string name;
        float value = 0;  // axes only
        bool axis = false;
    };
    std::unordered_map<std::string, std::vector<Binding>> bindings_;
};

}
