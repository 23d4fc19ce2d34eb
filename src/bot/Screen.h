#pragma once
// What the bot sees and touches on the screen, as a person would: the active button bound to an
// operation (found by what it does, never by where it sits), a click at its middle through the
// UI's own hit test, and the text an element shows.
#include <string>
#include <string_view>

#include "platform/core/Arg.h"

namespace trelm {
class Button;
class Engine;
class GameObject;
}

namespace trelm::bot {

class Screen {
public:
    explicit Screen(Engine& engine) : engine_(engine) {}

    // The active button whose click calls `op` of a script of class `script` (with `arg` when
    // given); an interactable one before a locked one. Nullptr when none shows.
    Button* button(std::string_view script, std::string_view op, const Arg* arg = nullptr) const;
    // Clicks the middle of that button; false when no such button shows or it is locked.
    bool click(std::string_view script, std::string_view op, const Arg* arg = nullptr);
    bool click(std::string_view script, std::string_view op, int arg) {
        const Arg a = arg;
        return click(script, op, &a);
    }
    bool click(std::string_view script, std::string_view op, std::string arg) {
        const Arg a = std::move(arg);
        return click(script, op, &a);
    }
    // Clicks the middle of a UI element; false when it is not a visible element.
    bool clickObject(GameObject* element);
    // The text shown on the object (or empty), and it read as a whole number (or `otherwise`).
    static std::string text(const GameObject* o);
    static int number(const GameObject* o, int otherwise);

private:
    Engine& engine_;
};

}
