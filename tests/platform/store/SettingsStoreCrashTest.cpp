#include "platform/store/SettingsStore.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "TempFolder.h"
#include "platform/core/Log.h"

extern char** environ;

namespace trelm {
namespace {

using test::numbered;
using test::TempFolder;

// A child process running the crash helper; killed on scope exit if the test bails out early.
class Helper {
public:
    Helper(const std::filesystem::path& file, int count, const char* mode) {
        int fds[2];
        if (pipe(fds) != 0) {
            ADD_FAILURE() << "pipe failed";
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addclose(&actions, fds[1]);
        const std::string path = TRELM_STORE_CRASH_HELPER, fileArg = file.string(), countArg = std::to_string(count);
        char* argv[] = {const_cast<char*>(path.c_str()), const_cast<char*>(fileArg.c_str()),
                        const_cast<char*>(countArg.c_str()), const_cast<char*>(mode), nullptr};
        if (posix_spawn(&pid_, path.c_str(), &actions, nullptr, argv, environ) != 0) {
            ADD_FAILURE() << "cannot start " << path;
            pid_ = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        out_ = fds[0];
    }
    ~Helper() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0) close(out_);
    }

    // The helper's first line, or empty if it did not print one in time.
    std::string readLine(int timeoutMs) {
        std::string line;
        char c;
        while (pid_ > 0) {
            pollfd p{out_, POLLIN, 0};
            if (poll(&p, 1, timeoutMs) <= 0) return {};
            if (read(out_, &c, 1) != 1) return {};
            if (c == '\n') return line;
            line += c;
        }
        return {};
    }

    // Kills the helper with SIGKILL; returns whether it died from that signal.
    bool killHard() {
        kill(pid_, SIGKILL);
        int status = 0;
        const bool reaped = waitpid(pid_, &status, 0) == pid_;
        pid_ = -1;
        return reaped && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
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
    ASSERT_EQ(helper.readLine(20000), numbered("flushed ", count));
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

INSTANTIATE_TEST_SUITE_P(FlushKinds, SettingsCrashTest, ::testing::Values("flush", "durable"),
                         [](const auto& info) { return std::string(info.param); });

}
}
