#pragma once
// Where the settings file lives, and how an unreadable one is moved out of the way.
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>

namespace trelm {

class StorePaths {
public:
    // Name of the settings file inside the data folder.
    static constexpr std::string_view settingsFileName = "settings.db";

    // $XDG_DATA_HOME/trelm when that is set and absolute, else $HOME/.local/share/trelm; empty when neither is usable.
    static std::filesystem::path defaultFolder();
    // The same choice from given values (null meaning unset), so it can be checked without touching the environment.
    static std::filesystem::path folderFrom(const char* xdgDataHome, const char* home);

    // "<file>.unreadable-YYYYMMDD-HHMMSS", with "-N" appended while that name or one of its side files exists.
    static std::filesystem::path asideName(const std::filesystem::path& file, const std::tm& when);
    // Renames `file` and its -wal, -shm and -journal side files to a fresh aside name (local time now).
    // Returns the new name, or an empty path with `error` set; never replaces an existing file.
    static std::filesystem::path moveAside(const std::filesystem::path& file, std::string& error);
    // Renames only the -wal and -shm side files of `file` to a fresh aside name, leaving `file` in place.
    // Returns the aside name the side files now hang off, or an empty path with `error` set.
    static std::filesystem::path moveLogAside(const std::filesystem::path& file, std::string& error);
    // `file` with a side-file suffix such as "-wal" appended to its name.
    static std::filesystem::path withSuffix(const std::filesystem::path& file, std::string_view suffix);
};

}
