#pragma once
// A file of text lines that never grows past a size: when the next line would take it over, the
// file moves aside to NAME.1 (replacing the one before) and a new file starts. Each line is
// written whole or not at all, so a reader never meets half a line.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace trelm {

class EventFile {
public:
    EventFile(std::filesystem::path file, std::uintmax_t maxBytes);

    // Appends `line` and a newline, moving the file aside first when it would grow past the
    // cap. False, with why in `error`, when nothing was written.
    bool append(std::string_view line, std::string& error);

    const std::filesystem::path& path() const { return file_; }
    // Where the file goes when full.
    std::filesystem::path rotatedPath() const;
    std::uintmax_t maxBytes() const { return maxBytes_; }

private:
    std::filesystem::path file_;
    std::uintmax_t maxBytes_;
};

}
