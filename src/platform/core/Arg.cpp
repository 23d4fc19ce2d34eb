/*
 * Converts between words and typed arguments: parseArg() reads a word as the type the caller
 * names, and argText() prints whatever type the argument holds. A refused word gives false, not an
 * exception.
 */
#include "platform/core/Arg.h"

#include <charconv>
#include <cstdlib>

namespace trelm {

const char* argTypeName(ArgType t) {
    switch (t) {
    case ArgType::None: return "none";
    case ArgType::Int: return "int";
    case ArgType::Float: return "float";
    case ArgType::Bool: return "bool";
    case ArgType::Text: return "text";
    case ArgType::Pointer: return "pointer event";
    }
    return "?";
}

bool parseArg(ArgType type, const std::string& word, Arg& out) {
    switch (type) {
    case ArgType::None: out = std::monostate{}; return word.empty();
    case ArgType::Int: {
        int v = 0;
        auto [p, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
        // The whole word must be used up: "12x" stops at the x and is refused, as is a number
        // outside the range of int.
        if (ec != std::errc() || p != word.data() + word.size() || word.empty()) return false;
        out = v;
        return true;
    }
    case ArgType::Float: {
        if (word.empty()) return false;
        char* end = nullptr;
        // strtof needs the terminating zero, hence c_str(); for "1.5x" it stops before the x,
        // short of the word's end.
        const float v = std::strtof(word.c_str(), &end);
        if (end != word.c_str() + word.size()) return false;
        out = v;
        return true;
    }
    case ArgType::Bool:
        if (word == "true") out = true;
        else if (word == "false") out = false;
        else return false;
        return true;
    case ArgType::Text: out = word; return true;
    case ArgType::Pointer: return false;
    }
    return false;
}

std::string argText(const Arg& a) {
    // argTypeOf() casts the variant's index, so ArgType and Arg must list their types in the same
    // order, or std::get would throw here.
    switch (argTypeOf(a)) {
    case ArgType::None: return "";
    case ArgType::Int: return std::to_string(std::get<int>(a));
    case ArgType::Float: return std::to_string(std::get<float>(a));
    case ArgType::Bool: return std::get<bool>(a) ? "true" : "false";
    case ArgType::Text: return "\"" + std::get<std::string>(a) + "\"";
    case ArgType::Pointer: return "pointer event";
    }
    return "";
}

}
