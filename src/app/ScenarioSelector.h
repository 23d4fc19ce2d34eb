#pragma once
// Selectors and values of scenario lines as parsed values. They are read once, when the file is
// loaded, so a malformed one is reported before anything runs and running never re-reads text.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Arg.h"

namespace trelm {

// One dotted word after a selector: a field or property name, with a list index when given.
struct PathWord {
    std::string name;
    std::optional<std::size_t> index;
};

// Which object a line means.
struct Selector {
    enum class Kind {
        Path,    // Canvas/Pause/Resume: names from a root object
        Tag,     // #Enemy: the first active object with that tag
        Script,  // @TrelmPlay.field[i]...: the object of a script, or of the fields followed from it
        Button,  // =TrelmLevels.OnClick:3: the active button bound to that operation
    };
    Kind kind = Kind::Path;
    std::string name;              // the path, the tag, or the script class
    std::string op;                // Button: the bound operation
    std::optional<Arg> arg;        // Button: the binding's argument, when given
    std::string argText;           // Button: the argument as written
    std::vector<PathWord> fields;  // Script: declared reference fields followed from the script
    std::string text;              // as written, for messages
};

// What a value reads off an object.
enum class Property {
    Active, Exists, Text, Shown, Fill, Interactable, Tag, Name,
    PositionX, PositionY, PositionZ, ScaleX, ScaleY, ScaleZ, Speed,
    ColorR, ColorG, ColorB, ColorA,
    RectX, RectY, RectW, RectH,
};

struct NamedValue;

// The VALUE of an expect or until line.
struct ValueExpr {
    // A value of the game as a whole (scene, store.int:KEY, state.FIELD, ...), or none.
    const NamedValue* named = nullptr;
    std::string key;  // what a named value reads (the store key, the tag, the log text, ...)
    // Otherwise a property of the selected object.
    Selector selector;
    std::optional<Property> property;  // Path, Tag and Button selectors
    // Script selectors: the words after the class. Which of them are fields is known only when
    // the script is there, so `propertyFrom[i]` holds the property words[i..] spell, if any.
    std::vector<PathWord> words;
    std::vector<std::optional<Property>> propertyFrom;
    std::string text;  // as written
};

// Reads a selector of a command line (click, drag, place, tree): every word after a script
// class is a field. False with `error` when it is malformed.
bool parseSelector(std::string_view text, Selector& out, std::string& error);
// Reads the target of a call line: the selector and its last dotted word, the operation.
bool parseCallTarget(std::string_view text, Selector& out, std::string& op, std::string& error);
// Reads the VALUE of an expect or until line.
bool parseValue(std::string_view text, ValueExpr& out, std::string& error);

// Name of a property as written ("position.x").
const char* propertyName(Property p);

}
