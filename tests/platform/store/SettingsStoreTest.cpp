/*
 * Checks the store's everyday promises: values come back exactly and by type, keys are kept as
 * given, and changes reach the file at a flush or at closing. Most tests write through one store,
 * then open another on the same path, because reads from the first could be answered from memory.
 * Some go round the store and look at the table with plain SQLite, or at the sizes and bytes of
 * the main file and its log. The later tests tell a plain flush, which goes to the log, from a
 * durable one, which also folds the log into the main file.
 */
#include "platform/store/SettingsStore.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <limits>

#include "RawDatabase.h"
#include "TempFolder.h"
#include "platform/core/Log.h"

namespace trelm {
namespace {

using test::RawDatabase;
using test::numbered;
using test::TempFolder;

class SettingsStoreTest : public ::testing::Test {
protected:
    Log log{false};  // what the store reported during this test

    // Gives a new, separate store on the same file at each call. Tests hold several at once to see
    // what one has made visible to another.
    std::unique_ptr<SettingsStore> openStore() { return SettingsStore::open(file, log); }

    TempFolder folder;
    // The "save" folder is not made here, so the first open has to create it.
    std::filesystem::path file = folder / "save" / "settings.db";
};

// A declared key reads by its type only: the wrong read does not compile.
template <class Store, class Key>
concept ReadsInt = requires(const Store& s, const Key& k) { s.getInt(k); };
template <class Store, class Key>
concept ReadsFloat = requires(const Store& s, const Key& k) { s.getFloat(k); };
// Each key type is tried both ways. The negated half matters, since int and float convert to each
// other silently and a loose overload would accept the wrong key.
static_assert(ReadsInt<SettingsStore, StoredKey<int>> && !ReadsInt<SettingsStore, StoredKey<float>>);
static_assert(ReadsFloat<SettingsStore, StoredKey<float>> && !ReadsFloat<SettingsStore, StoredKey<int>>);

TEST_F(SettingsStoreTest, ADeclaredKeyReadsItsOwnValueWhenAbsentOrStoredAsTheOtherType) {
    constexpr StoredKey<float> volume{"SoundVolume", 1.0f};
    constexpr StoredKey<int> music{"MusicOn", 1};
    auto store = openStore();
    EXPECT_FLOAT_EQ(store->getFloat(volume), 1.0f);
    EXPECT_EQ(store->getInt(music), 1);
    store->setInt(volume.name, 0);  // an int under a float key, as an old save might hold
    store->setFloat(music.name, 0.0f);
    // The int 0 written under the float key is not converted. The read gives the key's own default
    // of 1.0, as if nothing were stored.
    EXPECT_FLOAT_EQ(store->getFloat(volume), 1.0f);
    EXPECT_EQ(store->getInt(music), 1);
    store->setFloat(volume, 0.25f);
    store->setInt(music, 0);
    store->flush();
    store.reset();
    store = openStore();
    EXPECT_FLOAT_EQ(store->getFloat(volume), 0.25f);
    EXPECT_EQ(store->getInt(music), 0);
}

TEST_F(SettingsStoreTest, IntsRoundTripThroughTheFile) {
    // Holds both ends of the range and their neighbours. The fallback of 7 used below is not among
    // them, so a lost key cannot pass for a stored one.
    const int values[] = {0, 1, -1, 42, -100000, INT_MAX, INT_MIN, INT_MAX - 1, INT_MIN + 1};
    {
        auto store = openStore();
        for (int i = 0; i < static_cast<int>(std::size(values)); ++i) store->setInt(numbered("k", i), values[i]);
        for (int i = 0; i < static_cast<int>(std::size(values)); ++i)
            EXPECT_EQ(store->getInt(numbered("k", i), 7), values[i]) << "before flush, case " << i;
        store->flush();
    }
    auto store = openStore();
    for (int i = 0; i < static_cast<int>(std::size(values)); ++i)
        EXPECT_EQ(store->getInt(numbered("k", i), 7), values[i]) << "after reopen, case " << i;
    EXPECT_EQ(log.count(LogLevel::Error), 0u);
}

TEST_F(SettingsStoreTest, FloatsRoundTripBitForBitAndStayFloats) {
    const float values[] = {3.0f,
                            -0.0f,
                            0.1f,
                            -2.5f,
                            1e-30f,
                            std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max(),
                            -std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    {
        auto store = openStore();
        for (int i = 0; i < static_cast<int>(std::size(values)); ++i) store->setFloat(numbered("f", i), values[i]);
        // Kept out of the table because SQLite turns a bound NaN into NULL. The test asks only
        // that some NaN comes back, not the same bits.
        store->setFloat("nan", std::numeric_limits<float>::quiet_NaN());
        store->flush();
    }
    auto store = openStore();
    for (int i = 0; i < static_cast<int>(std::size(values)); ++i) {
        const auto key = numbered("f", i);
        // Compared as bits because == would let -0.0f come back as 0.0f unnoticed.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(store->getFloat(key, 99.0f)), std::bit_cast<std::uint32_t>(values[i]))
            << "case " << i << " (" << values[i] << ")";
        EXPECT_EQ(store->getInt(key, -7), -7) << "a float must not read back as an int, case " << i;
    }
    EXPECT_TRUE(std::isnan(store->getFloat("nan", 0.0f)));

    RawDatabase raw(file);
    // "f0" is 3.0, a whole number, and so the value most easily stored as an integer by mistake.
    EXPECT_EQ(raw.column("SELECT typeof(value) FROM settings WHERE key = 'f0'"), std::vector<std::string>{"real"});
}

TEST_F(SettingsStoreTest, AbsentKeysReadTheFallback) {
    auto store = openStore();
    store->setInt("present", 5);
    EXPECT_EQ(store->getInt("absent"), 0);
    EXPECT_EQ(store->getInt("absent", -3), -3);
    EXPECT_EQ(store->getFloat("absent", 0.25f), 0.25f);
    EXPECT_EQ(store->getInt("", 9), 9);
    // One character short, and on the next line one space too many: a key matches only in full,
    // with no prefix search and no trimming.
    EXPECT_EQ(store->getInt("presen", 1), 1);
    EXPECT_EQ(store->getInt("present ", 1), 1);
}

TEST_F(SettingsStoreTest, ValuesAreTypedAndAWriteOfTheOtherTypeReplacesThem) {
    {
        auto store = openStore();
        store->setInt("n", 5);
        store->setFloat("x", 1.5f);
        EXPECT_EQ(store->getFloat("n", -1.0f), -1.0f);
        EXPECT_EQ(store->getInt("x", -1), -1);

        // A key has one value, not one for each type, so after this write the int 5 is gone and an
        // int read of "n" gives the fallback.
        store->setFloat("n", 2.0f);
        store->setInt("x", 3);
        store->flush();
    }
    auto store = openStore();
    EXPECT_EQ(store->getFloat("n", -1.0f), 2.0f);
    EXPECT_EQ(store->getInt("n", -1), -1);
    EXPECT_EQ(store->getInt("x", -1), 3);
    EXPECT_EQ(store->getFloat("x", -1.0f), -1.0f);
}

TEST_F(SettingsStoreTest, KeysAreCaseSensitiveInMemoryAndOnDisk) {
    {
        auto store = openStore();
        store->setInt("Volume", 1);
        store->setInt("volume", 2);
        store->setInt("VOLUME", 3);
        store->flush();
    }
    auto store = openStore();
    EXPECT_EQ(store->getInt("Volume"), 1);
    EXPECT_EQ(store->getInt("volume"), 2);
    EXPECT_EQ(store->getInt("VOLUME"), 3);
    // A spelling that was never written must not find any of the other three.
    EXPECT_EQ(store->getInt("vOLUME", -1), -1);
}

TEST_F(SettingsStoreTest, KeysAreStoredVerbatimWhateverTextTheyHold) {
    const std::vector<std::string> keys = {
        "it's",
        "\"quoted\"",
        "a;b",
        "'; DROP TABLE settings; --",
        "x'); DELETE FROM settings; --",
        "%_*?",
        "back\\slash",
        "line\nbreak",
        "  padded  ",
        "",
        "\xd0\xba\xd0\xbb\xd1\x8e\xd1\x87",  // UTF-8 Cyrillic
        std::string(2000, 'k'),
    };
    {
        auto store = openStore();
        // Each key gets a number of its own, from 100 up, so two keys that ran together would show
        // as a wrong value.
        for (int i = 0; i < static_cast<int>(keys.size()); ++i) store->setInt(keys[i], 100 + i);
        store->flush();
    }
    auto store = openStore();
    for (int i = 0; i < static_cast<int>(keys.size()); ++i) EXPECT_EQ(store->getInt(keys[i], -1), 100 + i) << keys[i];

    RawDatabase raw(file);
    // Reading back through the store would hide an escape that is undone on the way in, so the
    // stored text itself is compared. It is sorted first because a SELECT without ORDER BY
    // promises no order.
    auto stored = raw.column("SELECT key FROM settings");
    auto expected = keys;
    std::sort(stored.begin(), stored.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(stored, expected);
}

TEST_F(SettingsStoreTest, ChangesReachTheFileOnlyAtFlush) {
    auto writer = openStore();
    writer->setInt("early", 1);
    writer->flush();
    writer->setInt("late", 2);
    writer->setInt("early", 10);

    // Opened while the writer still holds 10 and "late" in memory, so it sees only the first
    // flush.
    auto reader = openStore();
    EXPECT_EQ(reader->getInt("early"), 1);
    EXPECT_EQ(reader->getInt("late", -1), -1);

    writer->flush();
    // A new store is asked, so the test says nothing about whether the earlier reader notices the
    // second flush.
    auto later = openStore();
    EXPECT_EQ(later->getInt("early"), 10);
    EXPECT_EQ(later->getInt("late"), 2);
}

TEST_F(SettingsStoreTest, ClearEmptiesReadsAtOnceAndTheFileAtTheNextFlush) {
    auto store = openStore();
    store->setInt("a", 1);
    store->setFloat("b", 2.0f);
    store->flush();
    // Never reached the file, so clear() has to drop it from the pending changes as well.
    store->setInt("unflushed", 3);

    store->clear();
    EXPECT_EQ(store->getInt("a", -1), -1);
    EXPECT_EQ(store->getFloat("b", -1.0f), -1.0f);
    EXPECT_EQ(openStore()->getInt("a", -1), 1) << "the rows stay until the flush";

    // Written after the clear and saved by the same flush, so the old rows must go before this one
    // is stored, or it would be lost with them.
    store->setInt("c", 4);
    store->flush();
    store.reset();

    auto reopened = openStore();
    EXPECT_EQ(reopened->getInt("a", -1), -1);
    EXPECT_EQ(reopened->getFloat("b", -1.0f), -1.0f);
    EXPECT_EQ(reopened->getInt("unflushed", -1), -1);
    EXPECT_EQ(reopened->getInt("c", -1), 4);
    EXPECT_EQ(RawDatabase(file).column("SELECT key FROM settings"), std::vector<std::string>{"c"});
}

TEST_F(SettingsStoreTest, ClosingSavesWhatWasNotFlushed) {
    // The store is a temporary, destroyed at the end of the statement, and that is what saves the
    // value.
    openStore()->setInt("kept", 8);
    EXPECT_EQ(openStore()->getInt("kept"), 8);
}

TEST_F(SettingsStoreTest, OnlyRealChangesCostATransaction) {
    auto store = openStore();
    store->setInt("volume", 5);
    store->setFloat("gamma", 1.0f);
    store->flush();
    // Two keys changed, but one flush makes one transaction.
    EXPECT_EQ(store->commitCount(), 1u);
    const auto walSize = std::filesystem::file_size(file.string() + "-wal");

    store->flush();
    store->setInt("volume", 5);
    store->setFloat("gamma", 1.0f);
    store->flush();
    EXPECT_EQ(store->commitCount(), 1u);
    // A commit appends to the log, so an unchanged size confirms from outside what the store's own
    // counter says.
    EXPECT_EQ(std::filesystem::file_size(file.string() + "-wal"), walSize);

    store->setInt("volume", 6);
    store->setInt("volume", 5);  // back to the stored value, but the file must still be rewritten safely
    store->setFloat("gamma", -1.0f);
    store->flush();
    EXPECT_EQ(store->commitCount(), 2u);
}

TEST_F(SettingsStoreTest, DurableFlushWithNothingNewStillFoldsEarlierFlushesIntoTheFile) {
    auto store = openStore();
    store->setInt("volume", 3);
    store->flush();
    store->flushDurable();

    // The main file alone, without its log, must now hold the value.
    TempFolder copyFolder;
    // Copied while the store is still open, because closing it would fold the log anyway and prove
    // nothing about the durable flush.
    std::filesystem::copy_file(file, copyFolder / "settings.db");
    EXPECT_EQ(SettingsStore::open(copyFolder / "settings.db", log)->getInt("volume", -1), 3);
}

// SQLite would fold the log at 1000 pages inside whichever commit crossed it, fsyncs and all: a dropped frame.
TEST_F(SettingsStoreTest, PlainFlushesLeaveTheFileAloneUntilADurableFlushFoldsTheLog) {
    auto store = openStore();
    store->setInt("counter", 0);
    store->flushDurable();
    // The durable flush has just emptied the log into the file, so these bytes are the state that
    // plain flushes must not touch.
    const auto settled = test::readBytes(file);

    // Each commit adds at least one page to the log, so 1100 of them go past the 1000 at which
    // SQLite would fold it by itself.
    for (int i = 1; i <= 1100; ++i) {
        store->setInt("counter", i);
        store->flush();
    }
    EXPECT_TRUE(test::readBytes(file) == settled) << "a plain flush checkpointed";

    store->setInt("counter", 1101);
    store->flushDurable();
    EXPECT_EQ(std::filesystem::file_size(file.string() + "-wal"), 0u) << "a long log is folded and emptied";
    TempFolder copyFolder;
    std::filesystem::copy_file(file, copyFolder / "settings.db");
    EXPECT_EQ(SettingsStore::open(copyFolder / "settings.db", log)->getInt("counter", -1), 1101);
}

TEST_F(SettingsStoreTest, AFailedFlushKeepsTheChangesAndRetries) {
    auto store = openStore();
    store->setInt("a", 1);
    store->flush();
    store->setInt("a", 2);
    store->setInt("b", 3);
    {
        RawDatabase blocker(file);
        // Takes SQLite's single write lock, so both flushes below fail, while other connections
        // can still read.
        blocker.exec("BEGIN IMMEDIATE");
        store->flush();
        store->flush();
        blocker.exec("ROLLBACK");
    }
    EXPECT_EQ(log.count(LogLevel::Error), 1u) << "one line per outage, not per attempt";
    EXPECT_EQ(log.count("cannot save to " + file.string()), 1u);
    EXPECT_EQ(openStore()->getInt("a"), 1);

    // Nothing is set again after the outage, so the values found below can only be the changes
    // kept from the failed flushes.
    store->flush();
    EXPECT_EQ(log.count("works again"), 1u);
    auto reopened = openStore();
    EXPECT_EQ(reopened->getInt("a"), 2);
    EXPECT_EQ(reopened->getInt("b"), 3);
}

TEST_F(SettingsStoreTest, MemoryStoreKeepsValuesWithoutAFile) {
    auto store = SettingsStore::inMemory();
    EXPECT_TRUE(store->file().empty());
    store->setInt("a", 1);
    store->setFloat("b", 0.5f);
    store->flush();
    store->clear();
    store->setInt("c", 2);
    store->flushDurable();
    EXPECT_EQ(store->getInt("a", -1), -1);
    EXPECT_EQ(store->getInt("c"), 2);
    // A store without a file has nothing to commit to, so neither kind of flush counts.
    EXPECT_EQ(store->commitCount(), 0u);
    EXPECT_EQ(log.count(LogLevel::Error), 0u);
}

TEST_F(SettingsStoreTest, OpenCreatesTheFolderAndReportsTheFile) {
    auto store = openStore();
    EXPECT_EQ(store->file(), file);
    // Nothing has been set or flushed yet: opening alone puts the file on disk.
    EXPECT_TRUE(std::filesystem::is_regular_file(file));
    EXPECT_EQ(log.count(LogLevel::Error), 0u);
}

}
}
