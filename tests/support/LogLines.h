#pragma once
// Reading a log in tests by what a line is about rather than by its exact wording: the level and
// the names it must mention (the script, the object, the step, the missing field).
#include <cstddef>
#include <initializer_list>
#include <string_view>

#include "platform/core/Log.h"

namespace trelm::test {

// Lines at `level` that mention every one of `names`.
inline std::size_t linesAbout(const Log& log, LogLevel level, std::initializer_list<std::string_view> names) {
    std::size_t n = 0;
    for (const LogLine& line : log.lines()) {
        if (line.level != level) continue;
        bool all = true;
        for (std::string_view name : names) all = all && line.text.find(name) != std::string::npos;
        n += all;
    }
    return n;
}

// Error lines that mention every one of `names`.
inline std::size_t errorsAbout(const Log& log, std::initializer_list<std::string_view> names) {
    return linesAbout(log, LogLevel::Error, names);
}

}
