#pragma once
// The game's log: information, warning and error lines, kept in memory and echoed to stderr.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace trelm {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    // Appends an information line.
    static void info(std::string text);
    // Appends a warning line.
    static void warning(std::string text);
    // Appends an error line.
    static void error(std::string text);
    // Appends a line at the given level.
    static void write(LogLevel level, std::string text);

    // All lines so far (since the last clear).
    static const std::vector<LogLine>& lines();
    // Number of lines so far whose text contains `needle`.
    static std::size_t count(std::string_view needle);
    // Number of lines so far at `level`.
    static std::size_t count(LogLevel level);
    // Forgets the kept lines (tests and a new run).
    static void clear();
    // Whether lines are echoed to stderr (on by default; tests may quiet it).
    static void setEcho(bool on);
    // Lines beyond this many are dropped from memory (oldest first); stderr still gets them.
    static void setMemoryLimit(std::size_t lines);
};

}
