#pragma once
// Command-line options of the trelm executable.
#include <cstdint>
#include <optional>
#include <string>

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
