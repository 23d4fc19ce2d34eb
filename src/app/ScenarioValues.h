#pragma once
// What a scenario line can see of the running game: selectors that pick objects and values that
// read the store, the game state, objects, script fields, tags, the log and the time scale.
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Math.h"

namespace trelm {

class Component;
class Engine;
class GameObject;
class ScriptBase;

// A value read from the game: a number, a flag, a text, or nothing there (with why).
struct Observed {
    enum class Kind { Number, Bool, Text, Missing } kind = Kind::Missing;
    double number = 0;
    bool flag = false;
    std::string text;

    static Observed num(double v) { return {Kind::Number, v, false, {}}; }
    static Observed boolean(bool v) { return {Kind::Bool, 0, v, {}}; }
    static Observed str(std::string v) { return {Kind::Text, 0, false, std::move(v)}; }
    static Observed missing(std::string why) { return {Kind::Missing, 0, false, std::move(why)}; }
    // How a failure message shows it.
    std::string describe() const;
};

// Raised for an expression the driver cannot understand (exit status 2).
struct ScenarioSyntaxError {
    std::string message;
};

// Where a selector led: an object and, when it named a script or a component field, that component.
struct Selection {
    GameObject* object = nullptr;
    Component* component = nullptr;
    std::string missing;  // why nothing was found
};

class ScenarioValues {
public:
    explicit ScenarioValues(Engine& engine) : engine_(engine) {}

    // Reads VALUE of an expect line; throws ScenarioSyntaxError for a form it does not know.
    Observed read(std::string_view expr);
    // Resolves a selector (the four forms, with fields and list entries).
    Selection select(std::string_view selector);
    // The centre of a UI element on screen; false (with `why`) when it is not a visible element.
    bool centreOf(const Selection& s, Vec2& centre, std::string& why);
    // Splits "SELECTOR.Operation" for a call line; the operation is the last dotted word.
    static bool splitCall(std::string_view text, std::string& selector, std::string& op);

private:
    // Follows a selector; on return `rest` holds what came after it (a property path, or empty).
    Selection follow(std::string_view text, std::string& rest);
    Observed property(const Selection& s, std::string_view prop);
    Observed fieldValue(const Selection& s, std::string_view fieldName, std::string_view index);
    ScriptBase* firstScript(std::string_view className);
    Observed special(std::string_view expr, bool& handled);
    Selection button(std::string_view cls, std::string_view op, std::string_view arg);

    Engine& engine_;
};

}
