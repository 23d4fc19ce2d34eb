/*
 * Turns a running session into scenario text that can be replayed: a header with the starting
 * state, the inputs between frames, and closing checks on where it ended. Opening settles which
 * file may be overwritten, and begin writes the header; until then inputs and frames are ignored.
 * Inputs collect in a pending list, and each frame either lengthens a run of uneventful frames or
 * ends that run and writes what changed before it. Finishing writes the last run, the leftover
 * inputs and the expectations, then closes the file and reports whether any write failed.
 */
#include "app/SessionRecorder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <memory>

#include "app/ScenarioSelector.h"
#include "app/ScenarioValues.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/packages/dailyrewards/DailyClock.h"
#include "platform/store/StoreService.h"
#include "platform/ui/UiSystem.h"
#include "state/StoredKeys.h"

namespace trelm {
namespace {

const char* phaseWord(TouchPhase p) {
    switch (p) {
    case TouchPhase::Began: return "began";
    case TouchPhase::Moved: return "moved";
    case TouchPhase::Stationary: return "stationary";
    case TouchPhase::Ended: return "ended";
    case TouchPhase::Canceled: return "canceled";
    }
    return "canceled";
}

std::string upDown(bool down) { return down ? "down" : "up"; }

std::string at(Vec2 p) { return SessionRecorder::decimal(p.x) + " " + SessionRecorder::decimal(p.y); }

// The feed as a `feed` line, or empty when one of its names cannot be written.
std::string feedLine(const InputFeed& f) {
    // Both names are checked whatever the kind, so a feed is refused even when the bad name would
    // not appear in its line. Unused empty names pass, since an empty text can be quoted.
    std::string name, source;
    if (!SessionRecorder::word(f.name, name) || !SessionRecorder::word(f.source, source)) return {};
    using K = InputFeed::Kind;
    switch (f.kind) {
    case K::Key: return "feed key " + name + " " + upDown(f.down);
    case K::Pointer: return "feed pointer " + at(f.at);
    case K::PointerButton: return "feed mousebutton " + std::to_string(f.id) + " " + upDown(f.down);
    case K::Scroll: return "feed scroll " + at(f.delta);
    case K::Touch: return "feed touch " + std::to_string(f.id) + " " + phaseWord(f.phase) + " " + at(f.at);
    case K::Analog: return "feed analog " + name + " " + SessionRecorder::decimal(f.value);
    case K::HoldKey: return "feed holdkey " + name + " " + source + " " + upDown(f.down);
    case K::Axis: return "feed axis " + name + " " + source + " " + SessionRecorder::decimal(f.value);
    case K::Button: return "feed button " + name + " " + source + " " + upDown(f.down);
    case K::ReleaseSource: return "feed release " + source;
    case K::ReleaseAll: return "feed releaseall";
    case K::UiClick: return "feed ui click " + at(f.at) + " " + std::to_string(f.id);
    case K::UiDown: return "feed ui down " + at(f.at) + " " + std::to_string(f.id);
    case K::UiUp: return "feed ui up " + at(f.at) + " " + std::to_string(f.id);
    case K::UiRelease: return "feed ui release " + at(f.at) + " " + std::to_string(f.id);
    case K::UiDrag: return "feed ui drag " + at(f.at) + " " + at(f.delta) + " " + std::to_string(f.id);
    }
    return {};
}

}

// With no precision given, to_chars writes the shortest digits that read back as the same double,
// and the fixed format keeps exponents out. A float is widened first, so 0.1f comes out as
// 0.10000000149011612. The buffer holds the longest results, over 300 characters for the largest
// and the tiniest doubles. Infinities and NaN become 0.
std::string SessionRecorder::decimal(double v) {
    if (!std::isfinite(v)) v = 0;
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    if (r.ec != std::errc()) return "0";
    return std::string(buf, r.ptr);
}

// Quotes keep a name with spaces in one piece. There is no escaping, so a text holding a quote or
// a line break is refused and `out` is left as it was.
bool SessionRecorder::word(std::string_view text, std::string& out) {
    if (text.find_first_of("\"\n\r") != std::string_view::npos) return false;
    out = "\"" + std::string(text) + "\"";
    return true;
}

std::unique_ptr<SessionRecorder> SessionRecorder::open(const std::string& file, const std::string& playing,
                                                       std::string& error) {
    namespace fs = std::filesystem;
    const fs::path path(file);
    // The match is exact, and a file called just ".scenario" is refused too, because the
    // filesystem library counts that as a name without an extension.
    if (path.extension() != ".scenario") {
        error = "--record writes a .scenario file, not '" + file + "'";
        return nullptr;
    }
    std::error_code ec;
    // Compares the files themselves rather than their spelling, so "./a.scenario" and "a.scenario"
    // count as the same one. A target that does not exist yet is simply not equivalent.
    if (!playing.empty() && fs::equivalent(path, fs::path(playing), ec)) {
        error = "--record would write over the scenario being played, " + file;
        return nullptr;
    }
    const fs::file_status there = fs::symlink_status(path, ec);
    if (fs::is_symlink(there)) {
        error = "cannot record to " + file + ": it is a symbolic link";
        return nullptr;
    }
    if (fs::exists(there) && !fs::is_regular_file(there)) {
        error = "cannot record to " + file + ": it is not a regular file";
        return nullptr;
    }
    // Not through a link at the end, and without blocking on a FIFO; only a regular file is
    // emptied and written, so a device or a pipe in its place is left alone.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) {
        error = "cannot record to " + file + ": " + (errno == ELOOP ? "it is a symbolic link" : std::strerror(errno));
        return nullptr;
    }
    struct stat st {};
    // Asks the open descriptor, not the path, so the answer holds for the very file written below
    // even if the path has changed since the checks above.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        error = "cannot record to " + file + ": it is not a regular file";
        return nullptr;
    }
    // Emptying waits until here because O_TRUNC at the open would have acted before the file type
    // was known. Setting the flags to 0 drops O_NONBLOCK, which was only wanted for the open; the
    // access mode is unaffected.
    if (::ftruncate(fd, 0) != 0 || ::fcntl(fd, F_SETFL, 0) != 0) {
        error = "cannot record to " + file + ": " + std::strerror(errno);
        ::close(fd);
        return nullptr;
    }
    // From here the stream owns the descriptor and fclose closes both; every earlier failure has
    // to close it by hand.
    std::FILE* out = ::fdopen(fd, "w");
    if (!out) {
        ::close(fd);
        error = "cannot record to " + file;
        return nullptr;
    }
    return std::unique_ptr<SessionRecorder>(new SessionRecorder(out, file));
}

SessionRecorder::~SessionRecorder() {
    if (out_) std::fclose(out_);
}

// A failure sticks: later lines are dropped and finish reports the recording as incomplete.
void SessionRecorder::write(const std::string& line) {
    if (!out_ || failed_) return;
    if (std::fputs(line.c_str(), out_) < 0 || std::fputc('\n', out_) < 0) failed_ = true;
}

void SessionRecorder::begin(Engine& engine, std::uint64_t seed, double frameTime, int scene) {
    if (begun_) return;
    begun_ = true;
    frameTime_ = frameTime;
    write("# A recorded session: the inputs fed between its frames. Play it with trelm --scenario FILE.");
    write("seed " + std::to_string(seed));
    write("frametime " + decimal(frameTime));
    // The daily rewards read the calendar, which a replay on another day must not see.
    today_ = engine.service<DailyClock>().today();
    write("today " + std::to_string(today_));
    // The install it started on, in a fixed order, so the replay needs no folder of its own.
    std::vector<std::pair<std::string, SettingValue>> values;
    engine.service<StoreService>().store().forEach(
        [&](std::string_view key, SettingValue v) { values.emplace_back(std::string(key), v); });
    std::sort(values.begin(), values.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    write("store clear");
    for (const auto& [key, v] : values) {
        std::string k;
        if (!word(key, k)) continue;
        // Floats that are not finite are skipped, as decimal would turn them into a stored 0.
        if (v.type == SettingType::Int) write("store int " + k + " " + std::to_string(v.asInt()));
        else if (std::isfinite(v.asFloat())) write("store float " + k + " " + decimal(v.asFloat()));
    }
    // Comes after the seed, day and store lines so a replay has them in place when the scene
    // loads.
    write("load " + std::to_string(scene));
    std::fflush(out_);
}

// The line waits for the next frame call, which must first write the count of frames that ran
// before this input.
void SessionRecorder::fed(const InputFeed& feed) {
    if (!begun_ || finished_) return;
    const std::string line = feedLine(feed);
    if (line.empty()) {
        ++unwritable_;
        return;
    }
    pending_.push_back(line);
}

// Takes the line as it stands, without the quoting or checks a feed gets, so the caller must pass
// one complete line.
void SessionRecorder::copy(std::string_view line) {
    if (begun_ && !finished_) pending_.emplace_back(line);
}

void SessionRecorder::app(std::string_view line) { copy(line); }

void SessionRecorder::flushFrames() {
    if (runOfFrames_ > 0) write("frames " + std::to_string(runOfFrames_));
    runOfFrames_ = 0;
}

// Called once per frame, after that frame's inputs were fed. Three quiet frames, one with a key
// press and two more quiet ones give "frames 3", the feed line, then "frames 3": the frame with
// the press opens the new run.
void SessionRecorder::frame(Engine& engine, double seconds, Vec2 screen) {
    if (!begun_ || finished_) return;
    ++frames_;
    // A session that runs past midnight sees the next day from the frame that does.
    if (const int today = engine.service<DailyClock>().today(); today != today_) {
        today_ = today;
        pending_.push_back("today " + std::to_string(today));
    }
    const bool resized = screen != screen_;
    // Insets asked for by hand (--safe-area, the insets line) move the UI a replay must meet.
    const ScreenInsets insets = engine.service<UiSystem>().simulatedInsets();
    const bool inset = !(insets == insets_);
    // The frame time is compared exactly, so any difference ends the run and writes a new
    // frametime line, which then holds until the next change.
    if (pending_.empty() && !resized && !inset && seconds == frameTime_) {
        ++runOfFrames_;
        return;
    }
    flushFrames();
    if (resized) {
        screen_ = screen;
        write("resize " + std::to_string(static_cast<int>(screen.x)) + " " + std::to_string(static_cast<int>(screen.y)));
    }
    if (inset) {
        insets_ = insets;
        const auto px = [](float v) { return std::to_string(static_cast<int>(std::lround(v))); };
        write("insets " + px(insets.left) + " " + px(insets.top) + " " + px(insets.right) + " " + px(insets.bottom));
    }
    for (const std::string& line : pending_) write(line);
    pending_.clear();
    if (seconds != frameTime_) {
        frameTime_ = seconds;
        write("frametime " + decimal(seconds));
    }
    // This frame is counted but not yet written; its "frames" line appears when the run ends.
    runOfFrames_ = 1;
    // Most of a session is frames with nothing fed; what was fed is on disk within a frame.
    std::fflush(out_);
}

bool SessionRecorder::finish(Engine& engine, std::string& error) {
    if (finished_) return true;
    finished_ = true;
    // The run goes first because the inputs still pending arrived after its last frame.
    flushFrames();
    for (const std::string& line : pending_) write(line);
    pending_.clear();
    if (begun_) {
        write("# Where the session ended.");
        // Read through the scenario's own values, so the replay checks exactly what was written.
        ScenarioValues values(engine);
        const auto read = [&](const std::string& text) {
            ValueExpr v;
            std::string why;
            // A value that does not parse becomes Missing, so its expectation is left out below
            // instead of ending the recording.
            if (!parseValue(text, v, why)) return Observed::missing(why);
            return values.read(v);
        };
        for (const std::string& value : {"store.int:" + std::string(keys::Coins.name),
                                        "store.int:" + std::string(keys::LevelLock.name), std::string("scene")}) {
            const Observed o = read(value);
            if (o.kind == Observed::Kind::Number) write("expect " + value + " == " + std::to_string(std::lround(o.number)));
        }
        // The player, rounded to a centimetre: within one either way.
        for (const char* axis : {"x", "y", "z"}) {
            const std::string value = std::string("@TrelmPlay.mainPlayer.position.") + axis;
            const Observed o = read(value);
            // No number for one axis ends the loop, so a scene without such a player gets no
            // further position checks.
            if (o.kind != Observed::Kind::Number) break;
            const double cm = std::round(o.number * 100) / 100;
            // A position of 1.234 rounds to 1.23 and gives the bounds 1.22 and 1.24. The second
            // rounding clears the binary residue of the subtraction, which decimal would otherwise
            // print as a long tail of digits.
            write("expect " + value + " >= " + decimal(std::round((cm - 0.01) * 100) / 100));
            write("expect " + value + " <= " + decimal(std::round((cm + 0.01) * 100) / 100));
        }
    }
    if (unwritable_ > 0)
        engine.log().warning("recording: " + std::to_string(unwritable_) +
                             " inputs had names no scenario line can hold and were left out");
    // Buffered text may only reach the disk here, so the result of the close counts as much as the
    // earlier writes. Clearing the pointer keeps the destructor from closing it again.
    const bool closed = std::fclose(out_) == 0;
    out_ = nullptr;
    if (failed_ || !closed) {
        error = "the recording " + file_ + " could not be written whole";
        return false;
    }
    return true;
}

}
