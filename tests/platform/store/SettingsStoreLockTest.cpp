// Another program holding the store's write lock: quit and pause wait a bounded time, then name what they
// could not write; nothing is dropped without a word.
#include "platform/store/SettingsStore.h"

#include <gtest/gtest.h>

#include "ChildProcess.h"
#include "TempFolder.h"
#include "platform/core/Log.h"
#include "support/LogLines.h"

namespace trelm {
namespace {

using namespace std::chrono_literals;
using test::ChildProcess;
using test::TempFolder;

class SettingsLockTest : public ::testing::Test {
protected:
    Log log{false};  // what the store reports, kept for the checks
    void SetUp() override {
        log.clear();
        store = SettingsStore::open(file, log);
        store->setInt("coins", 100);
        store->setInt("level", 1);
        store->flush();
    }

    // A second process holding the write lock, for `ms` milliseconds or (0) until it is killed.
    std::unique_ptr<ChildProcess> lockFor(int ms) {
        auto holder = std::make_unique<ChildProcess>(
            std::vector<std::string>{TRELM_STORE_CRASH_HELPER, file.string(), std::to_string(ms), "lock"});
        EXPECT_EQ(holder->readLine(20000).value_or(""), "locked");
        return holder;
    }

    // What a fresh reader finds in the file.
    std::pair<int, int> onDisk() {
        auto reader = SettingsStore::open(file, log);
        return {reader->getInt("coins", -1), reader->getInt("level", -1)};
    }

    TempFolder folder;
    std::filesystem::path file = folder / "settings.db";
    std::unique_ptr<SettingsStore> store;
};

TEST_F(SettingsLockTest, QuitWaitsForALockThatIsReleasedInTime) {
    auto holder = lockFor(300);
    store->setInt("coins", 150);
    store->setLockWait(20s);
    store->flushDurable();
    EXPECT_EQ(log.count(LogLevel::Error), 0u);
    EXPECT_EQ(holder->wait(), 0);
    store.reset();
    EXPECT_EQ(onDisk(), std::make_pair(150, 1));
}

// A plain flush runs mid-game: it gives up at once and keeps the changes for the next one.
TEST_F(SettingsLockTest, APlainFlushDoesNotWaitAndKeepsTheChanges) {
    // Released after two seconds: a flush that waited for it would succeed instead of failing.
    auto holder = lockFor(2000);
    store->setInt("coins", 150);
    store->setLockWait(20s);  // for quit and pause only
    store->flush();
    EXPECT_EQ(log.count("cannot save to " + file.string()), 1u) << "the flush waited for the lock";
    EXPECT_EQ(log.count("will retry"), 1u);
    EXPECT_EQ(holder->wait(), 0);
    store->flush();
    EXPECT_EQ(log.count("works again"), 1u);
    EXPECT_EQ(onDisk(), std::make_pair(150, 1));
}

TEST_F(SettingsLockTest, APauseThatCannotWriteNamesTheKeysAndTheNextSaveWritesThem) {
    auto holder = lockFor(0);
    store->setInt("coins", 150);
    store->setInt("level", 2);
    store->setLockWait(200ms);
    store->flushDurable();
    EXPECT_EQ(log.count(LogLevel::Error), 1u);
    EXPECT_EQ(test::errorsAbout(log, {"'coins'", "'level'", "retry"}), 1u);
    EXPECT_EQ(log.count("another program kept it locked"), 1u);
    EXPECT_EQ(store->getInt("coins"), 150) << "reads keep what the player did";

    EXPECT_TRUE(holder->killHard());
    store->flush();
    EXPECT_EQ(log.count("works again"), 1u);
    store.reset();
    EXPECT_EQ(onDisk(), std::make_pair(150, 2));
}

TEST_F(SettingsLockTest, ALockHeldThroughQuitNamesWhatIsLost) {
    auto holder = lockFor(0);
    store->setInt("coins", 150);
    store->setInt("level", 2);
    store->setLockWait(200ms);
    // As the engine quits: a durable flush at shutdown, then the store closes.
    store->flushDurable();
    store.reset();
    EXPECT_EQ(log.count(LogLevel::Error), 2u);
    EXPECT_EQ(log.count("before closing"), 1u);
    EXPECT_EQ(test::errorsAbout(log, {"lost", "'coins'", "'level'"}), 1u);

    EXPECT_TRUE(holder->killHard());
    EXPECT_EQ(onDisk(), std::make_pair(100, 1)) << "the lost keys were reported, and really are lost";
}

}
}
