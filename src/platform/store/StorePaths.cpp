/*
 * Picks the data folder from the environment and renames a database, or just its log files, out of
 * the way. Both moves take a free name from asideName and then give each side file that name plus
 * its own suffix, so a moved set still belongs together. Failures come back as an empty path and a
 * message, and renames already done are not undone.
 */
#include "platform/store/StorePaths.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace trelm {
namespace {

// SQLite keeps these next to the main file; a stale one left beside a fresh file would be replayed into it.
constexpr std::array<std::string_view, 3> sideSuffixes = {"-wal", "-shm", "-journal"};

// Tests the side names too, because a rename would silently replace a file already there.
// symlink_status does not follow links, so a dangling link also counts as taken.
bool existsAny(const std::filesystem::path& base) {
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(base, ec))) return true;
    for (auto suffix : sideSuffixes)
        if (std::filesystem::exists(std::filesystem::symlink_status(StorePaths::withSuffix(base, suffix), ec)))
            return true;
    return false;
}

std::tm localNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

}

std::filesystem::path StorePaths::defaultFolder() {
    return folderFrom(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

std::filesystem::path StorePaths::folderFrom(const char* xdgDataHome, const char* home) {
    // A relative XDG_DATA_HOME is invalid by the XDG rules and would follow the working directory around.
    if (xdgDataHome && *xdgDataHome) {
        std::filesystem::path xdg(xdgDataHome);
        if (xdg.is_absolute()) return xdg / "trelm";
    }
    if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "trelm";
    return {};
}

std::filesystem::path StorePaths::withSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path out = file;
    // Appends to the name itself, where the / operator would add a path component: "settings.db"
    // and "-wal" give "settings.db-wal".
    out += std::string(suffix);
    return out;
}

std::filesystem::path StorePaths::asideName(const std::filesystem::path& file, const std::tm& when) {
    char stamp[32];
    // std::tm counts years from 1900 and months from 0, so tm_year 124 and tm_mon 2 print as
    // 202403.
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", when.tm_year + 1900, when.tm_mon + 1,
                  when.tm_mday, when.tm_hour, when.tm_min, when.tm_sec);
    const std::filesystem::path base = withSuffix(file, std::string(".unreadable-") + stamp);
    if (!existsAny(base)) return base;
    for (int n = 1;; ++n) {
        auto candidate = withSuffix(base, std::string("-").append(std::to_string(n)));
        if (!existsAny(candidate)) return candidate;
    }
}

std::filesystem::path StorePaths::moveAside(const std::filesystem::path& file, std::string& error) {
    const auto aside = asideName(file, localNow());

    std::error_code ec;
    // The main file goes first, so a failure here leaves everything in place; a later failure
    // leaves it under the aside name.
    std::filesystem::rename(file, aside, ec);
    if (ec) {
        error = "cannot rename " + file.string() + " to " + aside.string() + ": " + ec.message();
        return {};
    }
    for (auto suffix : sideSuffixes) {
        const auto side = withSuffix(file, suffix);
        if (!std::filesystem::exists(std::filesystem::symlink_status(side, ec))) continue;
        std::filesystem::rename(side, withSuffix(aside, suffix), ec);
        if (ec) {
            error = "moved " + file.string() + " to " + aside.string() + " but cannot move " + side.string() +
                    ": " + ec.message();
            return {};
        }
    }
    return aside;
}

// The returned name is only a base for the side files: nothing is created under it, and it is
// returned even when neither side file existed. On error the -wal may already have moved.
std::filesystem::path StorePaths::moveLogAside(const std::filesystem::path& file, std::string& error) {
    const auto aside = asideName(file, localNow());
    std::error_code ec;
    // The log first: an index left without its log is rebuilt by SQLite, a log left without its index is not.
    for (auto suffix : {std::string_view("-wal"), std::string_view("-shm")}) {
        const auto side = withSuffix(file, suffix);
        if (!std::filesystem::exists(std::filesystem::symlink_status(side, ec))) continue;
        std::filesystem::rename(side, withSuffix(aside, suffix), ec);
        if (ec) {
            error = "cannot rename " + side.string() + " to " + withSuffix(aside, suffix).string() + ": " + ec.message();
            return {};
        }
    }
    return aside;
}

}
