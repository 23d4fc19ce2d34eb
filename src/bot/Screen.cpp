/*
 * Finds buttons by the operation their click is bound to, and presses elements by sending a click
 * to the middle of their screen rectangle. The named click goes through button and then
 * clickObject, so it shares the checks of both. Text is read straight from the element's own Text
 * component.
 */
#include "bot/Screen.h"

#include <cctype>

#include "platform/core/Engine.h"
#include "platform/core/ScriptBase.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace trelm::bot {

Button* Screen::button(std::string_view script, std::string_view op, const Arg* arg) const {
    // A binding that names a script is judged by that script alone; one that names only an object
    // passes if any of its components has the class.
    const auto ofClass = [&](const OpBinding& b) {
        if (ScriptBase* s = b.script.get()) return s->typeInfo().name() == script;
        if (GameObject* o = b.object.get())
            for (const auto& c : o->components())
                if (c->typeInfo().name() == script) return true;
        return false;
    };
    Button* found = nullptr;
    for (Button* b : engine_.findObjectsOfType<Button>())
        for (const OpBinding& binding : b->bindings())
            if (binding.matches(op, arg) && ofClass(binding) && (!found || (b->interactable() && !found->interactable())))
                found = b;
    return found;
}

bool Screen::click(std::string_view script, std::string_view op, const Arg* arg) {
    Button* b = button(script, op, arg);
    if (!b || !b->interactable()) return false;
    return clickObject(&b->gameObject());
}

bool Screen::clickObject(GameObject* element) {
    if (!element || !element->activeInHierarchy()) return false;
    auto* rt = element->getComponent<RectTransform>();
    if (!rt) return false;
    UiSystem& ui = engine_.service<UiSystem>();
    const UiRect r = ui.screenRect(*rt);
    ui.clickAt(Vec2(r.x + r.width * 0.5f, r.y + r.height * 0.5f));
    // True means the click was sent; what it landed on is not checked.
    return true;
}

std::string Screen::text(const GameObject* o) {
    if (!o) return {};
    const Text* t = o->getComponent<Text>();
    return t ? t->text() : std::string();
}

// Reads the first run of digits and skips commas inside it: "Kills: 1,250 of 2,000" gives 1250. A
// minus sign is passed over like other leading text.
int Screen::number(const GameObject* o, int otherwise) {
    const std::string s = text(o);
    int value = 0;
    bool any = false;
    for (char c : s) {
        if (std::isdigit(static_cast<unsigned char>(c))) {
            value = value * 10 + (c - '0');
            any = true;
        } else if (any && c != ',') {
            break;
        }
    }
    return any ? value : otherwise;
}

}
