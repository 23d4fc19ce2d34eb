// A full disk: the saved values still load, changes wait in memory, and what cannot be saved is named.
#include "platform/store/SettingsStore.h"

#include <gtest/gtest.h>

#include "ChildProcess.h"
#include "FullDisk.h"
#include "TempFolder.h"
#include "platform/core/Log.h"
#include "support/LogLines.h"

namespace trelm {
namespace {

using test::ChildProcess;
using test::FullDisk;
using test::filesStartingWith;
using test::readBytes;
using test::TempFolder;

// Each test works on one settings file in its own temporary folder, with a log that holds only
// that test's reports.
class SettingsFullDiskTest : public ::testing::Test {
protected:
    Log log{false};  // what the store reports, kept for the checks
    void SetUp() override {
        // Must come before any store is opened, or a FullDisk made later would not reach that
        // store's connection.
        FullDisk::install();
        log.clear();
    }

    // Never flushes: the store is closed on return, and closing is what saves the three values.
    void writeSaved() {
        auto store = SettingsStore::open(file, log);
        store->setInt("coins", 120);
        store->setInt("level", 3);
        store->setFloat("volume", 0.5f);
    }

    TempFolder folder;
    std::filesystem::path file = folder / "settings.db";
};

TEST_F(SettingsFullDiskTest, FullAtStartKeepsTheSavedValuesAndWritesOnceThereIsRoom) {
    writeSaved();
    const auto saved = readBytes(file);
    // Declared outside the block so that the same store outlives the full disk and can save its
    // waiting change afterwards.
    std::unique_ptr<SettingsStore> store;
    {
        FullDisk full;
        store = SettingsStore::open(file, log);
        EXPECT_EQ(store->file(), file);
        EXPECT_FALSE(store->writable());
        EXPECT_EQ(store->getInt("coins"), 120) << "the player must not see a fresh install";
        EXPECT_EQ(store->getInt("level"), 3);
        EXPECT_EQ(store->getFloat("volume", -1.0f), 0.5f);
        EXPECT_EQ(log.count(LogLevel::Error), 1u);
        EXPECT_EQ(log.count("keeping changes in memory"), 1u);

        store->setInt("coins", 150);
        store->flush();
        // A repeat on purpose: a second failed flush must not add another error.
        store->flush();
        EXPECT_EQ(store->getInt("coins"), 150);
        EXPECT_EQ(log.count(LogLevel::Error), 1u) << "the outage was already reported";
        store->flushDurable();
        EXPECT_EQ(log.count("not written yet: 'coins'"), 1u);
        // The count runs for the whole process and is never reset, so no exact number can be
        // expected.
        EXPECT_GT(FullDisk::refusedWrites(), 0);
    }
    EXPECT_TRUE(readBytes(file) == saved) << "the file was written while the disk was full";
    // A full disk must not be mistaken for a damaged file, which would show up as a file with this
    // prefix.
    EXPECT_TRUE(filesStartingWith(folder.path(), "settings.db.unreadable-").empty());

    store->flush();
    EXPECT_TRUE(store->writable());
    EXPECT_EQ(log.count("works again"), 1u);
    // Closes the store first, so the values below come from the file and not from its memory.
    store.reset();
    auto reopened = SettingsStore::open(file, log);
    EXPECT_EQ(reopened->getInt("coins"), 150);
    EXPECT_EQ(reopened->getInt("level"), 3);
}

TEST_F(SettingsFullDiskTest, FullAtStartStillReadsWhatACrashLeftInTheLog) {
    {
        ChildProcess writer({TRELM_STORE_CRASH_HELPER, file.string(), "30", "flush"});
        ASSERT_EQ(writer.readLine(20000).value_or(""), "flushed 30");
        ASSERT_TRUE(writer.killHard());
    }
    const auto walBytes = readBytes(file.string() + "-wal");
    // Declared before the store, so it is destroyed after it and the store also closes on a full
    // disk.
    FullDisk full;
    auto store = SettingsStore::open(file, log);
    EXPECT_FALSE(store->writable());
    int wrong = 0;
    // Key 0 holds -1000 and key 29 holds 29 * 7 - 1000 = -797. The default INT32_MIN matches none
    // of them, so a missing key counts as wrong.
    for (int i = 0; i < 30; ++i)
        if (store->getInt(test::numbered("int.", i), INT32_MIN) != i * 7 - 1000) ++wrong;
    EXPECT_EQ(wrong, 0);
    // Opening and reading must leave the log as the crash left it.
    EXPECT_TRUE(readBytes(file.string() + "-wal") == walBytes);
}

TEST_F(SettingsFullDiskTest, ClosingOnAFullDiskNamesWhatIsLost) {
    writeSaved();
    {
        auto store = SettingsStore::open(file, log);
        store->setInt("coins", 150);
        store->setInt("new\nkey", 1);
        // The disk fills after the changes are made but before the store closes, so the save at
        // closing is the one that fails.
        FullDisk full;
        store.reset();
    }
    EXPECT_EQ(log.count(LogLevel::Error), 1u);
    EXPECT_EQ(log.count("before closing"), 1u);
    // The line break in the key is written out as \x0a, which keeps the report on one line.
    EXPECT_EQ(test::errorsAbout(log, {"lost", "'coins'", "'new\\x0akey'"}), 1u);
    EXPECT_EQ(SettingsStore::open(file, log)->getInt("coins"), 120);

    log.clear();
    {
        auto store = SettingsStore::open(file, log);
        store->clear();
        store->setInt("level", 1);
        FullDisk full;
        store.reset();
    }
    EXPECT_EQ(test::errorsAbout(log, {"lost", "reset", "'level'"}), 1u);
    // Still the saved 3: neither the clear nor the new value 1 reached the file, so the reset was
    // not half applied.
    EXPECT_EQ(SettingsStore::open(file, log)->getInt("level"), 3);
}

TEST_F(SettingsFullDiskTest, ADiskThatFillsDuringTheRunKeepsTheChangesUntilThereIsRoom) {
    writeSaved();
    auto store = SettingsStore::open(file, log);
    ASSERT_TRUE(store->writable());
    {
        FullDisk full;
        store->setInt("coins", 150);
        store->flush();
        // A second change during the same outage. Both must be kept, yet the log still holds one
        // error and one retry notice.
        store->setInt("level", 4);
        store->flush();
        EXPECT_EQ(log.count(LogLevel::Error), 1u);
        EXPECT_EQ(log.count("will retry"), 1u);
    }
    // One flush after the disk has room writes both waiting changes.
    store->flush();
    EXPECT_EQ(log.count("works again"), 1u);
    store.reset();
    auto reopened = SettingsStore::open(file, log);
    EXPECT_EQ(reopened->getInt("coins"), 150);
    EXPECT_EQ(reopened->getInt("level"), 4);
}

}
}
