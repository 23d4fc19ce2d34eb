// Logs (-wal, -shm) beside the settings file that the store did not write: set aside, never replayed or deleted.
#include "platform/store/SettingsStore.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "ChildProcess.h"
#include "RawDatabase.h"
#include "TempFolder.h"
#include "platform/core/Log.h"
#include "platform/store/WalMark.h"

namespace trelm {
namespace {

using test::ChildProcess;
using test::filesStartingWith;
using test::numbered;
using test::readBytes;
using test::TempFolder;
using test::writeBytes;

// Starts the helper process with the three arguments it insists on. What the number means depends
// on the mode: for "flush" it is how many int and float keys to write, for "peer" the value of one
// row.
ChildProcess helper(const std::filesystem::path& file, int number, const char* mode) {
    return ChildProcess({TRELM_STORE_CRASH_HELPER, file.string(), std::to_string(number), mode});
}

using SideFiles = std::map<std::string, std::string>;

// The -wal and -shm another store left when it was killed: a valid log, with the keys "int.0".."int.19".
SideFiles foreignLog() {
    TempFolder other;
    const auto otherFile = other / "settings.db";
    auto writer = helper(otherFile, 20, "flush");
    EXPECT_EQ(writer.readLine(20000).value_or(""), "flushed 20");
    // The helper prints its line only after its flush, so the kill cannot come before the commit.
    // It has to be a kill: a clean close by the last connection makes SQLite fold the log into the
    // file and delete both side files, leaving nothing to read here.
    EXPECT_TRUE(writer.killHard());
    return {{"-wal", readBytes(otherFile.string() + "-wal")}, {"-shm", readBytes(otherFile.string() + "-shm")}};
}

class SettingsLogTest : public ::testing::Test {
protected:
    Log log{false};  // what the store reports, kept for the checks
    void SetUp() override {
        log.clear();
    }

    // Our store, closed cleanly: nothing beside it.
    void writeOurStore() {
        auto store = SettingsStore::open(file, log);
        store->setInt("coins", 120);
        store->setInt("level", 3);
    }

    void place(const SideFiles& sideFiles) {
        for (const auto& [suffix, bytes] : sideFiles) writeBytes(file.string() + suffix, bytes);
    }

    std::vector<std::filesystem::path> aside() { return filesStartingWith(folder.path(), "settings.db.unreadable-"); }

    TempFolder folder;
    std::filesystem::path file = folder / "settings.db";
};

struct StrayLog {
    // Becomes the end of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    bool storeFirst;
    std::function<SideFiles()> make;
    friend void PrintTo(const StrayLog& s, std::ostream* out) { *out << s.name; }
};

class StrayLogTest : public SettingsLogTest, public ::testing::WithParamInterface<StrayLog> {};

TEST_P(StrayLogTest, IsMovedAsideIntactAndNotReplayed) {
    if (GetParam().storeFirst) writeOurStore();
    const auto sideFiles = GetParam().make();
    ASSERT_FALSE(sideFiles.at("-wal").empty());
    // A store made above is closed by now, so these files land beside a settled database and not
    // on top of a log in use.
    place(sideFiles);
    log.clear();

    auto store = SettingsStore::open(file, log);
    EXPECT_EQ(store->file(), file);
    // The foreign log holds "int.3" as 3 * 7 - 1000 = -979, so a replay cannot be mistaken for the
    // fallback of -1.
    EXPECT_EQ(store->getInt("int.3", -1), -1) << "the stray log was replayed";
    EXPECT_EQ(store->getInt("coins", -1), GetParam().storeFirst ? 120 : -1);
    EXPECT_EQ(store->getInt("level", -1), GetParam().storeFirst ? 3 : -1);

    const auto moved = aside();
    ASSERT_EQ(moved.size(), sideFiles.size()) << "only the side files go aside";
    // Both endings are four characters long, so cutting four from whichever name comes first gives
    // the base that the side files share.
    const std::string base = moved.front().string().substr(0, moved.front().string().size() - 4);
    for (const auto& [suffix, bytes] : sideFiles) {
        ASSERT_TRUE(std::filesystem::exists(base + suffix)) << base + suffix;
        // SQLite rebuilds an index it opens, so only the log must come through byte for byte.
        if (suffix == "-wal") {
            EXPECT_TRUE(readBytes(base + suffix) == bytes) << "the log changed on its way aside";
        }
    }
    EXPECT_EQ(log.count(LogLevel::Error), 0u);
    EXPECT_EQ(log.count(LogLevel::Warning), 1u);
    EXPECT_EQ(log.count("does not belong to " + file.string()), 1u);
    EXPECT_EQ(log.count(base + "-wal"), 1u);

    store->setInt("after", 1);
    store.reset();
    log.clear();
    auto reopened = SettingsStore::open(file, log);
    EXPECT_EQ(reopened->getInt("after"), 1);
    EXPECT_EQ(aside().size(), sideFiles.size()) << "our own log was taken for a stray one";
    EXPECT_EQ(log.count(LogLevel::Warning), 0u);
}

const StrayLog strayLogs[] = {
    {"AnotherStoresLog", true, foreignLog},
    // SQLite would delete a log it finds beside an empty file.
    {"LogWithNoStore", false, foreignLog},
    {"LogWithoutItsIndex", true,
     [] {
         auto files = foreignLog();
         files.erase("-shm");
         return files;
     }},
    {"BytesThatAreNoLog", true, [] { return SideFiles{{"-wal", std::string(5000, 'x')}}; }},
};

INSTANTIATE_TEST_SUITE_P(Strays, StrayLogTest, ::testing::ValuesIn(strayLogs),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsLogTest, OurLogWithItsMarkGoneIsSetAsideRatherThanTrustedBlindly) {
    writeOurStore();
    {
        auto writer = helper(file, 20, "flush");
        ASSERT_EQ(writer.readLine(20000).value_or(""), "flushed 20");
        ASSERT_TRUE(writer.killHard());
    }
    // The log is our own and whole; only the note that vouches for it is taken away, and after the
    // kill, so that the writer cannot make it again.
    std::filesystem::remove(WalMark::markFile(file));

    auto store = SettingsStore::open(file, log);
    EXPECT_EQ(store->getInt("coins"), 120);
    // The coins went into the main file at the clean close, while "int.3" was only in the log, so
    // setting the log aside loses the one and keeps the other.
    EXPECT_EQ(store->getInt("int.3", -1), -1);
    EXPECT_EQ(aside().size(), 2u);
    EXPECT_EQ(log.count("the store has no note of writing it"), 1u);
}

// A program with the file open right now owns its log; pulling it away would split the database in two.
TEST_F(SettingsLogTest, ALiveConnectionsLogIsLeftAlone) {
    // The peer inserts a row but does not create the table, so our store has to make it first.
    writeOurStore();
    auto peer = helper(file, 7, "peer");
    ASSERT_EQ(peer.readLine(20000).value_or(""), "written");
    ASSERT_FALSE(WalMark::read(file)) << "the peer must write without a mark for this test to mean anything";

    auto store = SettingsStore::open(file, log);
    EXPECT_EQ(store->getInt("peer", -1), 7);
    EXPECT_EQ(store->getInt("coins"), 120);
    EXPECT_TRUE(aside().empty());
    EXPECT_EQ(log.count(LogLevel::Warning), 0u);
    store->setInt("coins", 130);
    store->flush();
    // Read through a third connection while the other two are still open, so 130 shows up only if
    // our flush reached the database they share.
    EXPECT_EQ(test::RawDatabase(file).column("SELECT value FROM settings WHERE key = 'coins'"),
              std::vector<std::string>{"130"});
}

}
}
