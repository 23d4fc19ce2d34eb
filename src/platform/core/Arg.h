#pragma once
// The argument of an operation called by name: none, int, float, bool, text or pointer-event data.
#include <string>
#include <variant>

#include "platform/core/Math.h"

namespace trelm {

// What a pointer handler receives: where the pointer is and how far it moved this event.
struct PointerEventData {
    int pointerId = 0;
    Vec2 position{0.0f};  // screen pixels, origin top-left
    Vec2 delta{0.0f};     // movement since the previous event of this pointer
    Vec2 pressPosition{0.0f};
};

enum class ArgType { None, Int, Float, Bool, Text, Pointer };

using Arg = std::variant<std::monostate, int, float, bool, std::string, PointerEventData>;

// The type an argument carries.
inline ArgType argTypeOf(const Arg& a) { return static_cast<ArgType>(a.index()); }

// Name of an argument type for messages ("int", "text", ...).
const char* argTypeName(ArgType t);

// Reads a scenario or binding word as an argument of the given type; false when it does not parse.
bool parseArg(ArgType type, const std::string& word, Arg& out);

// Text form of an argument for messages and logs.
std::string argText(const Arg& a);

}
