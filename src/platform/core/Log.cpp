#include "platform/core/Log.h"

#include <cstdio>

namespace trelm {
namespace {

struct LogState {
    std::vector<LogLine> lines;
    std::size_t limit = 100000;
    bool echo = true;
};

LogState& state() {
    static LogState s;
    return s;
}

const char* prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}

}

void Log::info(std::string text) { write(LogLevel::Info, std::move(text)); }
void Log::warning(std::string text) { write(LogLevel::Warning, std::move(text)); }
void Log::error(std::string text) { write(LogLevel::Error, std::move(text)); }

void Log::write(LogLevel level, std::string text) {
    auto& s = state();
    if (s.echo) std::fprintf(stderr, "[%s] %s\n", prefix(level), text.c_str());
    if (s.lines.size() >= s.limit && !s.lines.empty()) {
        // Drop the oldest half at once so a chatty run does not shift the vector every line.
        s.lines.erase(s.lines.begin(), s.lines.begin() + static_cast<long>(s.lines.size() / 2));
    }
    s.lines.push_back({level, std::move(text)});
}

const std::vector<LogLine>& Log::lines() { return state().lines; }

std::size_t Log::count(std::string_view needle) {
    std::size_t n = 0;
    for (const auto& l : state().lines)
        if (l.text.find(needle) != std::string::npos) ++n;
    return n;
}

std::size_t Log::count(LogLevel level) {
    std::size_t n = 0;
    for (const auto& l : state().lines)
        if (l.level == level) ++n;
    return n;
}

void Log::clear() { state().lines.clear(); }
void Log::setEcho(bool on) { state().echo = on; }
void Log::setMemoryLimit(std::size_t lines) { state().limit = lines == 0 ? 1 : lines; }

}
