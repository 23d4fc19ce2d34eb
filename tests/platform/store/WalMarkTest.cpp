/*
 * Checks the mark, a small file that records which SQLite write-ahead log belongs to a settings
 * file, so that a stray log is not replayed. The first tests feed WalMark hand-made log headers
 * and mark bytes and need no database. The WalMarkStoreTest cases open real stores and look at the
 * mark and the -wal file they leave. A mark holds either the salts of a known log or a pending
 * flag, which is set before a commit that starts a new log.
 */
#include "platform/store/WalMark.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "FullDisk.h"
#include "TempFolder.h"
#include "platform/core/Log.h"
#include "platform/store/SettingsStore.h"

namespace trelm {
namespace {

using test::filesStartingWith;
using test::readBytes;
using test::TempFolder;
using test::writeBytes;

// Writes the highest byte first, as SQLite stores these header fields: 500 is 0x1f4 and becomes 00
// 00 01 f4. The four bytes must already exist, since indexing does not grow the string.
void putBigEndian(std::string& bytes, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(v >> (24 - 8 * i));
}

std::string logHeader(std::uint32_t salt1, std::uint32_t salt2, std::uint32_t magic = 0x377f0682,
                      std::uint32_t version = 3007000) {
    std::string h(32, '\0');
    putBigEndian(h, 0, magic);
    putBigEndian(h, 4, version);
    putBigEndian(h, 8, 4096);
    putBigEndian(h, 16, salt1);
    putBigEndian(h, 20, salt2);
    return h;
}

WalMark::Record saltsRecord(std::uint32_t salt1, std::uint32_t salt2) {
    // Goes through saltsOf so that the mark and the header agree on byte layout. The header must
    // be well formed, or there is no value to dereference.
    const auto salts = WalMark::saltsOf(logHeader(salt1, salt2));
    return {false, *salts};
}

TEST(WalMarkTest, ALogIsReplayedOnlyWhenTheMarkVouchesForIt) {
    using V = WalMark::Verdict;
    const std::optional<WalMark::Record> none, pending = WalMark::Record{true, {}}, mark = saltsRecord(500, 77);
    struct Case {
        const char* what;
        std::optional<WalMark::Record> mark;
        std::string header;
        std::uintmax_t logBytes;
        std::uintmax_t storeBytes;
        V expected;
    };
    // A mark that is not pending accepts its own salts, or salt-1 one higher with another salt-2,
    // as after one restart. From (500, 77) that allows (501, 12345) but not (500, 78) or (502,
    // 77). A pending mark accepts salts it has never seen, yet still wants a full header.
    const Case cases[] = {
        {"empty log", none, "", 0, 8192, V::NoLog},
        {"the log we noted", mark, logHeader(500, 77), 9000, 8192, V::Ours},
        {"restarted after a checkpoint, killed before noting", mark, logHeader(501, 12345), 9000, 8192, V::Ours},
        {"salt-1 wraps around", saltsRecord(0xffffffffu, 1), logHeader(0, 9), 9000, 8192, V::Ours},
        {"fresh log started right after noting pending", pending, logHeader(31337, 4242), 9000, 8192, V::Ours},
        {"no mark at all", none, logHeader(500, 77), 9000, 8192, V::Foreign},
        {"same salt-1, other salt-2", mark, logHeader(500, 78), 9000, 8192, V::Foreign},
        {"two restarts ahead", mark, logHeader(502, 77), 9000, 8192, V::Foreign},
        {"an older log", mark, logHeader(499, 77), 9000, 8192, V::Foreign},
        {"our salts but no store beside it", mark, logHeader(500, 77), 9000, 0, V::Foreign},
        {"not a log header", mark, logHeader(500, 77, 0x12345678), 9000, 8192, V::Foreign},
        {"unknown log version", mark, logHeader(500, 77, 0x377f0683, 3007001), 9000, 8192, V::Foreign},
        {"shorter than a header", pending, logHeader(500, 77).substr(0, 20), 20, 8192, V::Foreign},
    };
    for (const auto& c : cases) {
        const auto j = WalMark::judge(c.mark, c.header, c.logBytes, c.storeBytes);
        EXPECT_EQ(j.verdict, c.expected) << c.what;
        EXPECT_EQ(j.reason.empty(), c.expected != V::Foreign) << c.what << ": a foreign log needs a reason";
    }
}

TEST(WalMarkTest, OnlyAWholeMarkCounts) {
    TempFolder folder;
    const auto file = folder / "settings.db";
    EXPECT_FALSE(WalMark::read(file)) << "missing";

    std::string good = "WMK1S";
    good.append(3, '\0');
    // The length is given because the bytes start with a zero, which would end a plain literal at
    // once. The whole mark is 5 + 3 + 8 = 16 bytes.
    good += std::string("\x00\x00\x01\xf4\x00\x00\x00\x4d", 8);
    writeBytes(WalMark::markFile(file), good);
    const auto read = WalMark::read(file);
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->pending);
    EXPECT_EQ(read->salts, saltsRecord(500, 77).salts);

    // One defect each: empty, one byte short, one byte long, a different fourth character and a
    // different fifth one.
    for (const std::string& bad : {std::string(), good.substr(0, 15), good + "x", "WMK2" + good.substr(4),
                                   good.substr(0, 4) + "Q" + good.substr(5)}) {
        writeBytes(WalMark::markFile(file), bad);
        EXPECT_FALSE(WalMark::read(file)) << bad.size() << " bytes";
    }
}

class WalMarkStoreTest : public ::testing::Test {
protected:
    Log log{false};  // what the store reports, kept for the checks

    // Needs a log on disk, so call it while a store is open: closing the last store removes the
    // file.
    WalMark::Salts logSalts() { return *WalMark::saltsOf(readBytes(file.string() + "-wal").substr(0, 32)); }

    TempFolder folder;
    std::filesystem::path file = folder / "settings.db";
};

// The one thing about SQLite the mark leans on: a log that starts over after a checkpoint counts salt-1 up by one.
TEST_F(WalMarkStoreTest, TheMarkFollowsTheLogThroughARestart) {
    auto store = SettingsStore::open(file, log);
    store->setInt("a", 1);
    store->flush();
    const auto first = logSalts();
    ASSERT_TRUE(WalMark::read(file));
    EXPECT_EQ(WalMark::read(file)->salts, first);

    store->flushDurable();  // folds and empties the log
    store->setInt("a", 2);
    store->flush();
    const auto second = logSalts();
    EXPECT_NE(second, first);
    // Judges the new log by the old mark. The sizes only need to be above zero, as an empty log or
    // an empty store would change the verdict.
    EXPECT_EQ(WalMark::judge(WalMark::Record{false, first}, readBytes(file.string() + "-wal"), 1, 1).verdict,
              WalMark::Verdict::Ours)
        << "salt-1 did not count up by one";
    EXPECT_EQ(WalMark::read(file)->salts, second);
}

TEST_F(WalMarkStoreTest, AFreshStoreNotesTheLogItsTableStarted) {
    auto store = SettingsStore::open(file, log);
    ASSERT_TRUE(WalMark::read(file));
    EXPECT_EQ(WalMark::read(file)->salts, logSalts());
}

TEST_F(WalMarkStoreTest, ACleanCloseLeavesOnlyTheSettingsFile) {
    {
        auto store = SettingsStore::open(file, log);
        store->setInt("a", 1);
        store->flush();
        EXPECT_TRUE(std::filesystem::exists(WalMark::markFile(file)));
    }
    EXPECT_EQ(filesStartingWith(folder.path(), "settings.db"), std::vector<std::filesystem::path>{file});
    EXPECT_EQ(SettingsStore::open(file, log)->getInt("a"), 1);
}

// A kill between SQLite writing a fresh log and the store noting its salts must not disown that log.
TEST_F(WalMarkStoreTest, ACommitThatStartsANewLogIsVouchedForBeforeItIsWritten) {
    test::FullDisk::install();
    // This store closes at the end of the statement and takes its log with it, so the next commit
    // through the second store has to start a new one.
    SettingsStore::open(file, log)->setInt("a", 1);
    auto store = SettingsStore::open(file, log);
    store->setInt("a", 2);
    {
        // Stops the commit where the log would be written, which is where a kill could land.
        test::FullDisk full;
        store->flush();
    }
    const auto mark = WalMark::read(file);
    ASSERT_TRUE(mark);
    EXPECT_TRUE(mark->pending);
    // With the disk writable again the commit goes through and real salts replace the pending
    // flag.
    store->flush();
    ASSERT_TRUE(WalMark::read(file));
    EXPECT_FALSE(WalMark::read(file)->pending);
}

// A second store on the same file keeps the log alive, so the mark must stay to vouch for it.
TEST_F(WalMarkStoreTest, TheMarkStaysWhileAnotherConnectionKeepsTheLog) {
    auto first = SettingsStore::open(file, log);
    first->setInt("a", 1);
    first->flush();
    SettingsStore::open(file, log).reset();
    EXPECT_TRUE(std::filesystem::exists(file.string() + "-wal"));
    EXPECT_TRUE(WalMark::read(file));
}

}
}
