/*
 * Checks how the store picks its folder from the environment and how a settings file is moved out
 * of the way. The folder rule is tested twice, first as a function of two strings and then through
 * real environment variables that ScopedEnv puts back. The aside tests use real files in a
 * TempFolder, since both the choice of name and the move depend on what already lies on disk.
 */
#include "platform/store/StorePaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "TempFolder.h"
#include "platform/store/SettingsStore.h"

namespace trelm {
namespace {

using test::readBytes;
using test::TempFolder;
using test::writeBytes;

TEST(StorePathsTest, FolderFollowsXdgDataHomeOnlyWhenAbsolute) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // A null pointer stands for an unset variable. An unset, empty or relative XDG value falls
    // back to HOME, and if HOME is unset or empty as well the result is an empty path.
    const Case cases[] = {
        {"/data/xdg", "/home/p", "/data/xdg/trelm"},
        {"/data/xdg/", "/home/p", "/data/xdg/trelm"},
        {"relative/xdg", "/home/p", "/home/p/.local/share/trelm"},
        {"", "/home/p", "/home/p/.local/share/trelm"},
        {nullptr, "/home/p", "/home/p/.local/share/trelm"},
        {"/data/xdg", nullptr, "/data/xdg/trelm"},
        {nullptr, nullptr, ""},
        {nullptr, "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StorePaths::folderFrom(c.xdg, c.home).lexically_normal(), std::filesystem::path(c.expected).lexically_normal())
            << "XDG_DATA_HOME=" << (c.xdg ? c.xdg : "(unset)") << " HOME=" << (c.home ? c.home : "(unset)");
}

class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied into a string because the setenv or unsetenv below may invalidate the pointer
        // getenv returned. An empty optional means the variable was unset, which differs from set
        // but empty.
        if (const char* old = std::getenv(name)) old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    // Kept as a bare pointer, so the name must outlive this object; the tests pass literals.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(StorePathsTest, DefaultFolderReadsTheEnvironment) {
    ScopedEnv home("HOME", "/home/player");
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/srv/data");
        EXPECT_EQ(SettingsStore::defaultFolder(), std::filesystem::path("/srv/data/trelm"));
    }
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(SettingsStore::defaultFolder(), std::filesystem::path("/home/player/.local/share/trelm"));
}

TEST(StorePathsTest, AsideNameCarriesTheTimeAndSkipsEveryTakenName) {
    TempFolder folder;
    const auto file = folder / "settings.db";
    // std::tm counts years from 1900 and months from 0, so 124 and 2 come out as 2024 and 03 in
    // the name.
    std::tm when{};
    when.tm_year = 2024 - 1900;
    when.tm_mon = 2;
    when.tm_mday = 7;
    when.tm_hour = 9;
    when.tm_min = 5;
    when.tm_sec = 3;

    const auto base = folder / "settings.db.unreadable-20240307-090503";
    EXPECT_EQ(StorePaths::asideName(file, when), base);
    writeBytes(base, "x");
    EXPECT_EQ(StorePaths::asideName(file, when), base.string() + "-1");
    // A leftover side file also claims its name, so a later move cannot land on it.
    writeBytes(base.string() + "-1-wal", "x");
    EXPECT_EQ(StorePaths::asideName(file, when), base.string() + "-2");
}

TEST(StorePathsTest, MoveAsideTakesTheSideFilesAlong) {
    TempFolder folder;
    const auto file = folder / "settings.db";
    writeBytes(file, "main");
    writeBytes(file.string() + "-wal", "log");
    writeBytes(file.string() + "-journal", "journal");

    std::string error;
    // An empty path signals failure, with the reason in error.
    const auto aside = StorePaths::moveAside(file, error);
    ASSERT_FALSE(aside.empty()) << error;
    EXPECT_EQ(aside.parent_path(), folder.path());
    EXPECT_EQ(readBytes(aside), "main");
    EXPECT_EQ(readBytes(aside.string() + "-wal"), "log");
    EXPECT_EQ(readBytes(aside.string() + "-journal"), "journal");
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_FALSE(std::filesystem::exists(file.string() + "-wal"));
    EXPECT_FALSE(std::filesystem::exists(file.string() + "-shm"));
}

TEST(StorePathsTest, MoveAsideOfAMissingFileReportsWhy) {
    TempFolder folder;
    std::string error;
    EXPECT_TRUE(StorePaths::moveAside(folder / "settings.db", error).empty());
    EXPECT_NE(error.find("settings.db"), std::string::npos);
}

}
}
