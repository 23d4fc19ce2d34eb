#pragma once
// A log of information, warning and error lines, kept in memory and echoed to stderr. Each engine
// has its own (scripts reach it through log()); code that runs outside any engine writes to the
// log it was handed, or straight to stderr when it was handed none.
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
    explicit Log(bool echo = true) : echo_(echo) {}
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    // Appends an information line.
    void info(std::string text) { write(LogLevel::Info, std::move(text)); }
    // Appends a warning line.
    void warning(std::string text) { write(LogLevel::Warning, std::move(text)); }
    // Appends an error line.
    void error(std::string text) { write(LogLevel::Error, std::move(text)); }
    // Appends a line at the given level.
    void write(LogLevel level, std::string text);

    // All lines so far (since the last clear).
    const std::vector<LogLine>& lines() const { return lines_; }
    // Number of lines so far whose text contains `needle`.
    std::size_t count(std::string_view needle) const;
    // Number of lines so far at `level`.
    std::size_t count(LogLevel level) const;
    // Forgets the kept lines.
    void clear() { lines_.clear(); }
    // Whether lines are echoed to stderr (on by default; tests quiet it).
    void setEcho(bool on) { echo_ = on; }
    // Lines beyond this many are dropped from memory (oldest first); stderr still gets them.
    void setMemoryLimit(std::size_t lines) { limit_ = lines == 0 ? 1 : lines; }

    // Writes a line to stderr only, in the same form (messages of the process, with no log).
    static void toStderr(LogLevel level, std::string_view text);

private:
    std::vector<LogLine> lines_;
    std::size_t limit_ = 100000;
    bool echo_;
};

// Where a piece that runs outside any engine (the settings store, the mixer, the GL renderer, the
// model kit) sends its lines: the log its owner handed it, or stderr when there is none.
class LogTarget {
public:
    LogTarget() = default;
    LogTarget(Log& log) : log_(&log) {}
    LogTarget(Log* log) : log_(log) {}

    void info(std::string text) const { write(LogLevel::Info, std::move(text)); }
    void warning(std::string text) const { write(LogLevel::Warning, std::move(text)); }
    void error(std::string text) const { write(LogLevel::Error, std::move(text)); }
    void write(LogLevel level, std::string text) const {
        if (log_) log_->write(level, std::move(text));
        else Log::toStderr(level, text);
    }
    Log* log() const { return log_; }

private:
    Log* log_ = nullptr;
};

}
