#pragma once
// Command-line options of the trelm executable.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/ui/ScreenInsets.h"

namespace trelm {

enum class RunMode { Default, Headless, Window, Offscreen };

struct Options {
    bool help = false;
    bool version = false;
    RunMode mode = RunMode::Default;
    std::optional<long> frames;  // stop after this many frames
    double frameTime = 1.0 / 60.0;
    bool frameTimeSet = false;
    std::uint64_t seed = 1;
    std::string dataDir;   // empty: the platform's user data folder (or memory for scenarios)
    std::string scenario;  // empty: play normally
    std::string record;    // a scenario file the session is recorded into; empty: none
    std::string contentDir;  // folder of the game's data files; empty: see DataFolder.h
    bool mouseTouch = false;  // a window's left mouse button plays one finger
    std::optional<ScreenInsets> safeArea;  // pixels kept free of UI on each side, as on a phone
    // The bot plays levels autoplayFirst to autoplayLast, autoplayRepeat times from a fresh store.
    bool autoplay = false;
    int autoplayFirst = 1, autoplayLast = 0;  // 0: the last level of the data
    bool autoplayLevelsSet = false;
    int autoplayRepeat = 1;
};

struct ParseResult {
    Options options;
    std::string error;  // empty on success
};

// Parses argv; on a bad option or value `error` says what was wrong.
ParseResult parseOptions(int argc, const char* const* argv);

// The usage text printed by --help and after an option error.
std::string usage();

}
