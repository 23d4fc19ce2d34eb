// The game stopped by a signal (terminal closed, service stop, Ctrl-C) saves its settings and leaves no log.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "ChildProcess.h"
#include "TempFolder.h"
#include "platform/core/Log.h"
#include "platform/store/SettingsStore.h"

namespace trelm {
namespace {

using test::ChildProcess;
using test::filesStartingWith;
using test::numbered;
using test::TempFolder;

struct StopSignal {
    int number;
    const char* name;
    friend void PrintTo(const StopSignal& s, std::ostream* out) { *out << s.name; }
};

class QuitSignalTest : public ::testing::TestWithParam<StopSignal> {
protected:
    Log log{false};  // what the store reports, kept for the checks
};

TEST_P(QuitSignalTest, SavesDurablyAndLeavesOnlyTheSettingsFile) {
    TempFolder data;
    const auto file = data / "settings.db";
    // Keys a crashed run left in the log, which the game replays at start and must fold into the file at exit.
    {
        ChildProcess writer({TRELM_STORE_CRASH_HELPER, file.string(), "40", "flush"});
        ASSERT_EQ(writer.readLine(20000).value_or(""), "flushed 40");
        ASSERT_TRUE(writer.killHard());
    }
    ASSERT_TRUE(std::filesystem::exists(file.string() + "-wal"));

    ChildProcess game({TRELM_GAME, "--headless", "--data-dir", data.path().string()});
    ASSERT_TRUE(game.waitFor(" loaded", 30000)) << game.seen();
    game.signal(GetParam().number);
    ASSERT_TRUE(game.waitFor(std::string("stopping on ") + GetParam().name, 30000)) << game.seen();
    const int status = game.wait();
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);

    EXPECT_EQ(filesStartingWith(data.path(), "settings.db"), std::vector<std::filesystem::path>{file})
        << "a -wal, -shm or mark was left behind";
    // The file alone, with no log to help it, holds every key.
    TempFolder copy;
    std::filesystem::copy_file(file, copy / "settings.db");
    auto store = SettingsStore::open(copy / "settings.db", log);
    int wrong = 0;
    for (int i = 0; i < 40; ++i)
        if (store->getInt(numbered("int.", i), INT32_MIN) != i * 7 - 1000) ++wrong;
    EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(Signals, QuitSignalTest,
                         ::testing::Values(StopSignal{SIGHUP, "SIGHUP"}, StopSignal{SIGTERM, "SIGTERM"},
                                           StopSignal{SIGINT, "SIGINT"}),
                         [](const auto& info) { return std::string(info.param.name); });

}
}
