#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <unistd.h>

#include "platform/core/DataFolder.h"

namespace trelm {
namespace {

namespace fs = std::filesystem;

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("trelm-datafolder-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "prefix" / "bin");
        fs::create_directories(root / "src" / "data");
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
};

TEST_F(DataFolderTest, InstalledLayoutWinsOverTheSourceTree) {
    const fs::path exe = root / "prefix" / "bin" / "trelm";
    const fs::path source = root / "src" / "data";
    // A build-tree binary: no share/trelm beside it, so the source tree's data.
    EXPECT_EQ(DataFolder::findFrom(exe, source), source);
    // Installed under any prefix: its own share/trelm, even with the source tree still there.
    fs::create_directories(root / "prefix" / "share" / "trelm");
    EXPECT_EQ(DataFolder::findFrom(exe, source), root / "prefix" / "share" / "trelm");
}

TEST_F(DataFolderTest, NothingFoundIsEmptyNotTheCurrentFolder) {
    const fs::path exe = root / "prefix" / "bin" / "trelm";
    EXPECT_TRUE(DataFolder::findFrom(exe, root / "gone").empty());
    EXPECT_TRUE(DataFolder::findFrom({}, {}).empty());
    // A file where the folder should be is not a data folder.
    fs::create_directories(root / "prefix" / "share");
    { std::FILE* f = std::fopen((root / "prefix" / "share" / "trelm").c_str(), "w"); std::fclose(f); }
    EXPECT_TRUE(DataFolder::findFrom(exe, root / "gone").empty());
}

TEST_F(DataFolderTest, PathsComeBackWithoutDotDots) {
    // The running binary is named by its real path, so a link to it finds the real prefix.
    EXPECT_TRUE(DataFolder::executable().is_absolute());
    fs::create_directories(root / "prefix" / "share" / "trelm");
    const fs::path found = DataFolder::findFrom(root / "prefix" / "bin" / ".." / "bin" / "trelm", {});
    EXPECT_EQ(found, root / "prefix" / "share" / "trelm");
}

}
}
