#include "platform/store/SettingsStore.h"

#include <gtest/gtest.h>

#include <string>

#include "ChildProcess.h"
#include "TempFolder.h"
#include "platform/core/Log.h"

namespace trelm {
namespace {

using test::numbered;
using test::TempFolder;

// The crash helper: opens a store at `file`, flushes `count` keys as `mode` says, and waits to be killed.
class Helper : public test::ChildProcess {
public:
    Helper(const std::filesystem::path& file, int count, const char* mode)
        : ChildProcess({TRELM_STORE_CRASH_HELPER, file.string(), std::to_string(count), mode}) {}
};

class SettingsCrashTest : public ::testing::TestWithParam<const char*> {
protected:
    Log log{false};  // what the store reported during this test

    TempFolder folder;
};

TEST_P(SettingsCrashTest, FlushedKeysSurviveTheProcessBeingKilled) {
    constexpr int count = 500;
    const auto file = folder / "settings.db";
    Helper helper(file, count, GetParam());
    ASSERT_EQ(helper.readLine(20000).value_or(""), numbered("flushed ", count));
    ASSERT_TRUE(helper.killHard());
    // The helper never closed the database, so its flush must still sit in the log; no clean shutdown helped.
    ASSERT_TRUE(std::filesystem::exists(file.string() + "-wal"));
    ASSERT_GT(std::filesystem::file_size(file.string() + "-wal"), 0u);

    auto store = SettingsStore::open(file, log);
    ASSERT_EQ(store->file(), file);
    int wrong = 0;
    for (int i = 0; i < count; ++i) {
        if (store->getInt(numbered("int.", i), INT32_MIN) != i * 7 - 1000) ++wrong;
        if (store->getFloat(numbered("float.", i), -1.0f) != static_cast<float>(i) + 0.25f) ++wrong;
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(store->getInt("unflushed", -1), -1);
    EXPECT_EQ(log.count(LogLevel::Error), 0u);
}

// "restarted": the keys sit in a log that started over after a checkpoint, with new salts.
INSTANTIATE_TEST_SUITE_P(FlushKinds, SettingsCrashTest, ::testing::Values("flush", "durable", "restarted"),
                         [](const auto& info) { return std::string(info.param); });

}
}
