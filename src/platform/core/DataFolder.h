#pragma once
// Where the game's read-only data lives (levels and the like). An installed game keeps it in
// PREFIX/share/trelm beside PREFIX/bin/trelm, so it is found from the binary's own location and any
// prefix works; a binary run from its build folder has no such folder and reads the source tree's
// data/ instead.
#include <filesystem>

namespace trelm {

struct DataFolder {
    // The data folder of this process: see findFrom(). Empty when there is none.
    static std::filesystem::path find();
    // `executable`'s ../share/trelm when that is a folder, else `sourceData` when that is one,
    // else empty. Paths come back absolute and without "..".
    static std::filesystem::path findFrom(const std::filesystem::path& executable, const std::filesystem::path& sourceData);
    // The running binary's real path (links followed), from /proc/self/exe; empty when unreadable.
    static std::filesystem::path executable();
    // The source tree's data/ this binary was built from.
    static std::filesystem::path sourceData();
};

}
