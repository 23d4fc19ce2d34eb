/*
 * Drives the settings store over files and folders it cannot use, checking what it salvages, what
 * it leaves on disk and what it reports. Each test prepares settings.db or its folder with raw
 * bytes, plain SQLite or permission bits, opens a store there, then compares the values read back,
 * the files in the folder and the log counts. Damaged or foreign files must be moved aside with
 * their contents kept, while places that cannot be written must stay as they are and give a store
 * whose file() is empty. A store is closed, by reset() or as a temporary, before its own file is
 * read back or reopened.
 */
#include "platform/store/SettingsStore.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>
#include <map>

#include "RawDatabase.h"
#include "TempFolder.h"
#include "platform/core/Log.h"

namespace trelm {
namespace {

using test::filesStartingWith;
using test::RawDatabase;
using test::readBytes;
using test::numbered;
using test::TempFolder;
using test::writeBytes;

// Why a file or folder just made read-only can still be written, for the skip message.
const char* whyPermissionsDoNotHold() {
    // Called once access() has shown that the path is still writable after chmod, so all that is
    // left is to choose which explanation fits.
    return geteuid() == 0 ? "running as root, which ignores file permissions, so nothing can be made read-only here"
                          : "this file system does not enforce file permissions for this user";
}

// The result depends on the size alone, so a test can build the same bytes again to compare. After
// the 26-byte text each byte comes from the length so far: at 26 it is 26 * 131 % 251 = 143. A
// size below 26 still returns the whole text, and a shorter result is a prefix of a longer one, so
// only different sizes give different contents.
std::string garbage(std::size_t size) {
    std::string bytes = "definitely not a database\n";
    while (bytes.size() < size) bytes += static_cast<char>((bytes.size() * 131) % 251);
    return bytes;
}

// A real store file holding enough rows to span several pages, closed cleanly.
void writeGoodStore(const std::filesystem::path& file) {
    auto store = SettingsStore::open(file);
    // The row count matters to the callers: DamagedPages needs more than 8192 bytes, and
    // TruncatedFile needs more than 6000, since resize_file would pad a smaller file with zeros
    // instead of cutting it.
    for (int i = 0; i < 400; ++i) store->setInt(numbered("option.", i), i);
}

// One way to spoil a store file. The name becomes part of the test's name, so it must be unique
// and hold only letters, digits or underscores; make receives the path to fill and may add side
// files next to it.
struct BadFile {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
};

const BadFile badFiles[] = {
    {"GarbageBytes", [](const auto& f) { writeBytes(f, garbage(5000)); }},
    {"GarbageWithSideFiles",
     [](const auto& f) {
         writeBytes(f, garbage(3000));
         // The side files hold garbage too, so the test can see that they move together with the
         // main file.
         writeBytes(f.string() + "-wal", garbage(700));
         writeBytes(f.string() + "-shm", garbage(300));
     }},
    {"ForeignTable",
     [](const auto& f) { RawDatabase(f).exec("CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1)"); }},
    {"SettingsTableWithoutTypeColumn",
     [](const auto& f) { RawDatabase(f).exec("CREATE TABLE settings(key TEXT PRIMARY KEY, value); INSERT INTO settings VALUES('a', 1)"); }},
    {"SettingsValueColumnTyped",
     [](const auto& f) { RawDatabase(f).exec("CREATE TABLE settings(key TEXT PRIMARY KEY, type TEXT, value REAL)"); }},
    {"SettingsIsAView",
     [](const auto& f) { RawDatabase(f).exec("CREATE VIEW settings AS SELECT 'a' AS key, 'int' AS type, 1 AS value"); }},
    {"UnreadableSchema",
     [](const auto& f) {
         writeGoodStore(f);
         // Normal SQL cannot store a broken definition. With writable_schema on, the UPDATE puts
         // an unfinished CREATE TABLE into sqlite_master, so the file is still a SQLite database
         // but its schema fails to parse when it is next loaded.
         RawDatabase(f).exec("PRAGMA writable_schema=ON; UPDATE sqlite_master SET sql = 'CREATE TABLE settings(' "
                             "WHERE name = 'settings'");
     }},
    {"DamagedPages",
     [](const auto& f) {
         writeGoodStore(f);
         auto bytes = readBytes(f);
         ASSERT_GT(bytes.size(), 8192u);
         // The first 4096 bytes stay intact, so the file still starts with a valid SQLite header
         // and the damage shows only further in. Byte 4096 becomes 0xA5 and byte 4097 becomes
         // 0xA4.
         for (std::size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xA5 ^ (i & 0xff));
         writeBytes(f, bytes);
     }},
    // SQLite takes a 1-byte file for an empty one and would write over it.
    {"OneByte", [](const auto& f) { writeBytes(f, "x"); }},
    {"HeaderCutShort", [](const auto& f) { writeBytes(f, std::string("SQLite format 3\0", 16) + garbage(40)); }},
    {"TruncatedFile",
     [](const auto& f) {
         writeGoodStore(f);
         // SQLite page sizes are powers of two from 512 up, and 6000 is a multiple of none of
         // them, so the cut always lands inside a page.
         std::filesystem::resize_file(f, 6000);
     }},
};

class UnreadableFileTest : public ::testing::TestWithParam<BadFile> {
protected:
    Log log{false};  // what the store reported during this test

    // Maps what follows "settings.db" in each name to that file's bytes: "" for the main file,
    // "-wal" for its log. Files already moved aside share the prefix and would be picked up too,
    // so it has to run before the store opens.
    std::map<std::string, std::string> snapshot() {
        std::map<std::string, std::string> files;
        for (const auto& p : filesStartingWith(folder.path(), "settings.db"))
            files[p.filename().string().substr(std::string("settings.db").size())] = readBytes(p);
        return files;
    }

    // Must stay above file, whose initialiser uses it: members are built in declaration order.
    TempFolder folder;
    std::filesystem::path file = folder / "settings.db";
};

TEST_P(UnreadableFileTest, IsMovedAsideIntactAndAFreshStoreTakesItsPlace) {
    GetParam().make(file);
    const auto before = snapshot();
    ASSERT_TRUE(before.count(""));
    log.clear();

    auto store = SettingsStore::open(file, log);
    ASSERT_EQ(store->file(), file);
    // "option.1" comes from writeGoodStore and "a" from the hand-made tables, both with the value
    // 1, so the fallback -1 shows that nothing from the bad file leaked into the fresh store.
    EXPECT_EQ(store->getInt("option.1", -1), -1);
    EXPECT_EQ(store->getInt("a", -1), -1);

    const auto aside = filesStartingWith(folder.path(), "settings.db.unreadable-");
    ASSERT_FALSE(aside.empty());
    // The list is sorted and a name sorts before any longer name that extends it, so the main file
    // comes ahead of its own -wal and -shm.
    const auto asideMain = aside.front();
    for (const auto& [suffix, bytes] : before) {
        const auto moved = asideMain.string() + suffix;
        ASSERT_TRUE(std::filesystem::exists(moved)) << moved;
        // SQLite rebuilds the -shm index from the log on every open, so only its presence matters.
        if (suffix == "-shm") continue;
        const auto now = readBytes(moved);
        EXPECT_TRUE(now == bytes) << moved << " changed: " << bytes.size() << " bytes before, " << now.size() << " after";
    }
    // The reverse check: whatever was moved aside must share the one base name, so a second set
    // under another name fails here.
    for (const auto& p : aside) {
        const auto suffix = p.string().substr(asideMain.string().size());
        EXPECT_TRUE(suffix.empty() || suffix == "-wal" || suffix == "-shm") << p;
    }

    EXPECT_EQ(log.count(LogLevel::Error), 1u);
    EXPECT_EQ(log.count(file.string() + " was unreadable"), 1u);
    EXPECT_EQ(log.count(asideMain.string()), 1u);

    // The replacement has to be a working file as well: the value survives a close, and the second
    // open finds nothing to complain about.
    store->setInt("fresh", 1);
    store.reset();
    log.clear();
    EXPECT_EQ(SettingsStore::open(file, log)->getInt("fresh", -1), 1);
    EXPECT_EQ(log.count(LogLevel::Error), 0u);
}

INSTANTIATE_TEST_SUITE_P(BadFiles, UnreadableFileTest, ::testing::ValuesIn(badFiles),
                         [](const auto& info) { return std::string(info.param.name); });

class SettingsRecoveryTest : public ::testing::Test {
protected:
    Log log{false};  // what the store reported during this test

    TempFolder folder;
    std::filesystem::path file = folder / "settings.db";
};

TEST_F(SettingsRecoveryTest, RepeatedBadFilesNeverOverwriteAnEarlierOne) {
    const std::string first = garbage(1000), second = garbage(2000), third = garbage(3000);
    for (const auto* bytes : {&first, &second, &third}) {
        // From the second round on, the previous open has left a fresh database here; in the first
        // there is nothing to remove, which is not an error.
        std::filesystem::remove(file);
        writeBytes(file, *bytes);
        SettingsStore::open(file, log);
    }
    std::vector<std::string> kept;
    for (const auto& p : filesStartingWith(folder.path(), "settings.db.unreadable-")) kept.push_back(readBytes(p));
    // The test assumes nothing about how the names of the moved files sort, so it compares
    // contents as sorted lists.
    std::sort(kept.begin(), kept.end());
    std::vector<std::string> expected = {first, second, third};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(kept, expected);
}

TEST_F(SettingsRecoveryTest, EmptyFileIsAFreshStoreNotAnUnreadableOne) {
    // SQLite accepts a file of zero bytes as an empty database, so there is nothing to preserve,
    // unlike the OneByte case above.
    writeBytes(file, "");
    auto store = SettingsStore::open(file, log);
    store->setInt("a", 1);
    store.reset();
    EXPECT_TRUE(filesStartingWith(folder.path(), "settings.db.unreadable-").empty());
    EXPECT_EQ(SettingsStore::open(file, log)->getInt("a"), 1);
    EXPECT_EQ(log.count(LogLevel::Error), 0u);
}

TEST_F(SettingsRecoveryTest, RowsThisBuildCannotReadAreSkippedButKept) {
    {
        auto store = SettingsStore::open(file, log);
        store->setInt("good", 1);
    }
    // Each row fails in its own way: a number beyond the 32-bit int range, text under "int", a
    // type the store does not know, a fraction under "int" and text under "float". That makes the
    // five warnings expected below.
    RawDatabase(file).exec(
        "INSERT INTO settings VALUES('big', 'int', 10000000000), ('text', 'int', 'seven'), "
        "('future', 'vec3', x'0011'), ('realint', 'int', 2.5), ('strfloat', 'float', '1.5')");
    log.clear();

    auto store = SettingsStore::open(file, log);
    EXPECT_EQ(store->file(), file);
    EXPECT_EQ(store->getInt("good"), 1);
    for (const char* key : {"big", "text", "future", "realint"}) EXPECT_EQ(store->getInt(key, -1), -1) << key;
    EXPECT_EQ(store->getFloat("strfloat", -1.0f), -1.0f);
    EXPECT_EQ(log.count(LogLevel::Warning), 5u);
    EXPECT_EQ(log.count(LogLevel::Error), 0u);
    EXPECT_TRUE(filesStartingWith(folder.path(), "settings.db.unreadable-").empty());

    store->setInt("other", 2);
    store.reset();
    // One good row, five unreadable ones and "other" make 7. A store that rewrote the table from
    // the values it had loaded would leave only 2.
    EXPECT_EQ(RawDatabase(file).column("SELECT count(*) FROM settings"), std::vector<std::string>{"7"});
}

// Root ignores folder permissions, so only a path through a regular file is certain to be uncreatable.
TEST_F(SettingsRecoveryTest, FolderThatCannotBeCreatedFallsBackToMemory) {
    writeBytes(folder / "blocker", "a file where a folder should be");
    const auto target = folder / "blocker" / "trelm" / "settings.db";

    auto store = SettingsStore::open(target, log);
    EXPECT_TRUE(store->file().empty());
    EXPECT_EQ(log.count(LogLevel::Error), 1u);
    EXPECT_EQ(log.count(target.string()), 1u);
    store->setInt("a", 1);
    store->flushDurable();
    EXPECT_EQ(store->getInt("a"), 1);
    EXPECT_EQ(readBytes(folder / "blocker"), "a file where a folder should be");
}

TEST_F(SettingsRecoveryTest, ReadOnlyFolderFallsBackToMemory) {
    const auto locked = folder / "locked";
    std::filesystem::create_directory(locked);
    // 0500 lets the owner list and enter the folder but not create, rename or delete entries in
    // it.
    chmod(locked.c_str(), 0500);
    if (access(locked.c_str(), W_OK) == 0) GTEST_SKIP() << whyPermissionsDoNotHold();

    auto store = SettingsStore::open(locked / "settings.db", log);
    EXPECT_TRUE(store->file().empty());
    EXPECT_EQ(log.count(LogLevel::Error), 1u);
    store->setInt("a", 1);
    EXPECT_EQ(store->getInt("a"), 1);
}

TEST_F(SettingsRecoveryTest, GoodFileInReadOnlyFolderIsLeftAlone) {
    const auto locked = folder / "locked";
    std::filesystem::create_directory(locked);
    // The temporary store closes at the end of this statement, so the bytes read next are those of
    // a finished file.
    SettingsStore::open(locked / "settings.db", log)->setInt("volume", 4);
    const auto bytes = readBytes(locked / "settings.db");
    chmod(locked.c_str(), 0500);
    if (access(locked.c_str(), W_OK) == 0) GTEST_SKIP() << whyPermissionsDoNotHold();

    auto store = SettingsStore::open(locked / "settings.db", log);
    EXPECT_TRUE(store->file().empty());
    EXPECT_EQ(log.count(LogLevel::Error), 1u);
    store->setInt("volume", 5);
    store.reset();
    EXPECT_EQ(readBytes(locked / "settings.db"), bytes);
    EXPECT_TRUE(filesStartingWith(locked, "settings.db.unreadable-").empty());
}

TEST_F(SettingsRecoveryTest, ReadOnlyFileIsLeftAloneAndItsValuesStillApply) {
    SettingsStore::open(file, log)->setInt("volume", 4);
    const auto bytes = readBytes(file);
    // Only the file is locked, not its folder, so a rename would still succeed; the last check
    // proves that the store chose not to move it.
    chmod(file.c_str(), 0400);
    if (access(file.c_str(), W_OK) == 0) GTEST_SKIP() << whyPermissionsDoNotHold();

    auto store = SettingsStore::open(file, log);
    EXPECT_TRUE(store->file().empty());
    EXPECT_EQ(store->getInt("volume"), 4);
    EXPECT_EQ(log.count(LogLevel::Error), 1u);
    EXPECT_EQ(log.count("read-only"), 1u);
    store->setInt("volume", 5);
    store.reset();
    EXPECT_EQ(readBytes(file), bytes);
    EXPECT_TRUE(filesStartingWith(folder.path(), "settings.db.unreadable-").empty());
}

}
}
