/*
 * Echoes a line to stderr when echo is on, then keeps it in a list that the count methods search.
 * Lines dropped from memory are no longer counted.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace trelm {
namespace {

const char* prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}

}

void Log::toStderr(LogLevel level, std::string_view text) {
    // A string_view need not end in a null character, so its length is passed as the precision.
    std::fprintf(stderr, "[%s] %.*s\n", prefix(level), static_cast<int>(text.size()), text.data());
}

void Log::write(LogLevel level, std::string text) {
    if (echo_) toStderr(level, text);
    // With a limit of 100, the 101st line first drops 50 and leaves 51 kept.
    if (lines_.size() >= limit_ && !lines_.empty()) {
        // Drop the oldest half at once so a chatty run does not shift the vector every line.
        lines_.erase(lines_.begin(), lines_.begin() + static_cast<long>(lines_.size() / 2));
    }
    lines_.push_back({level, std::move(text)});
}

std::size_t Log::count(std::string_view needle) const {
    std::size_t n = 0;
    for (const auto& l : lines_)
        if (l.text.find(needle) != std::string::npos) ++n;
    return n;
}

std::size_t Log::count(LogLevel level) const {
    std::size_t n = 0;
    for (const auto& l : lines_)
        if (l.level == level) ++n;
    return n;
}

}
