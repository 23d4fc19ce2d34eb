#pragma once
// What a scenario line can see of the running game: the objects its selectors pick and the
// values its checks read (the store, the game state, objects, script fields, tags, the log).
#include <string>
#include <string_view>

#include "app/ScenarioSelector.h"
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

// A value of the game as a whole, read by name (`scene`) or by name and key (`store.int:Coins`).
// Adding one is a row in the table in ScenarioValues.cpp.
struct NamedValue {
    std::string_view name;  // the whole value, or the part before the key when it takes one
    bool takesKey = false;
    bool readsStoreOnly = false;  // may be checked before the game starts
    Observed (*read)(Engine& engine, const std::string& key) = nullptr;
    // Refuses a key it cannot read (an unknown game-state field), when set.
    bool (*checkKey)(const std::string& key, std::string& error) = nullptr;
};

// The named value `text` spells, its key in `key`; nullptr when it is none. A value whose
// service this build does not have yet, or a key the value cannot read, sets `error`.
const NamedValue* findNamedValue(std::string_view text, std::string& key, std::string& error);

// Where a selector led: an object and, when it named a script or a component field, that component.
struct Selection {
    GameObject* object = nullptr;
    Component* component = nullptr;
    std::string missing;  // why nothing was found
};

class ScenarioValues {
public:
    explicit ScenarioValues(Engine& engine) : engine_(engine) {}

    // Reads the VALUE of an expect or until line.
    Observed read(const ValueExpr& value);
    // The object a command's selector picks, or why there is none.
    Selection select(const Selector& selector);
    // The centre of a UI element on screen; false (with `why`) when it is not a visible element.
    bool centreOf(const Selection& s, Vec2& centre, std::string& why);

private:
    Observed readScript(const ValueExpr& value);
    Observed property(const Selection& s, Property p);
    ScriptBase* firstScript(const std::string& className);
    Selection button(const Selector& s);

    Engine& engine_;
};

}
