#pragma once
// Writes a session as a scenario file while it is played: the seed, the frame time and the
// install it starts on, then every input fed from outside the game (window, gamepad, a scenario's
// lines, a player program) between the frames that followed, and last an expect block of where
// it ended. Played with --scenario, the file gives the same world frame by frame.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/InputFeed.h"
#include "platform/ui/ScreenInsets.h"

namespace trelm {

class Engine;

class SessionRecorder {
public:
    // Opens `file` for the recording; nullptr with `error` when the place is refused or cannot be
    // written. `playing` is the scenario being played, which a recording may not replace.
    static std::unique_ptr<SessionRecorder> open(const std::string& file, const std::string& playing,
                                                 std::string& error);
    ~SessionRecorder();
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;

    // The game starts on `scene`: writes the seed, the frame time and the store as they are now.
    void begin(Engine& engine, std::uint64_t seed, double frameTime, int scene);
    // Something was fed from outside; it is written before the next frame.
    void fed(const InputFeed& feed);
    // A scenario line that changes the world directly (a test's set-up), copied as written.
    void copy(std::string_view line);
    // The app's focus or lifecycle changed: the scenario word, such as "focus lost" or
    // "lifecycle background".
    void app(std::string_view line);
    // A frame of `seconds` is about to run with the UI laid out for `screen`.
    void frame(Engine& engine, double seconds, Vec2 screen);
    // Writes the expect block of the game as it is now and closes the file; false with `error`
    // when the file could not be written whole. Called once; later calls do nothing.
    bool finish(Engine& engine, std::string& error);

    const std::string& file() const { return file_; }
    long frames() const { return frames_; }

    // A decimal that reads back as exactly `v` (no exponent, as scenario numbers are written).
    static std::string decimal(double v);
    // A word of a scenario line, quoted so blanks and '#' stay in it; false when it cannot be
    // written (it holds a double quote or a line break).
    static bool word(std::string_view text, std::string& out);

private:
    SessionRecorder(std::FILE* out, std::string file) : out_(out), file_(std::move(file)) {}
    void write(const std::string& line);
    void flushFrames();

    std::FILE* out_;
    std::string file_;
    bool begun_ = false;
    bool failed_ = false;
    bool finished_ = false;
    std::vector<std::string> pending_;  // lines since the last frame
    long frames_ = 0;
    long runOfFrames_ = 0;  // frames with nothing between them, not yet written
    double frameTime_ = 0;
    Vec2 screen_{1280.0f, 720.0f};
    ScreenInsets insets_;
    int unwritable_ = 0;
    int today_ = 0;  // the date the daily rewards see  // feeds whose names no scenario line can hold
};

}
