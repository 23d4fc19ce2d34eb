// A data folder as a careless or hostile machine leaves it: FIFOs where the store and its side
// files should be, and a read-only mount under a good store. Each open runs in a child process,
// so a hang is a failed test rather than a stuck test run.
#include "platform/store/SettingsStore.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

#include "TempFolder.h"
#include "platform/core/Log.h"

namespace trelm {
namespace {

using test::filesStartingWith;
using test::readBytes;
using test::TempFolder;

constexpr int kSkip = 77;

struct ChildResult {
    bool hung = false;
    int status = -1;  // exit status, or -1 for a signal
    std::string output;
};

// Runs `body` in a child process with its stdout captured, giving up after `seconds`.
ChildResult inChild(const std::function<int()>& body, int seconds = 20) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        dup2(fds[1], STDOUT_FILENO);
        const int code = body();
        std::fflush(nullptr);
        _exit(code);
    }
    close(fds[1]);
    ChildResult r;
    char buf[4096];
    const auto deadline = seconds * 1000;
    int waited = 0;
    for (;;) {
        pollfd p{fds[0], POLLIN, 0};
        const int ready = poll(&p, 1, 100);
        if (ready > 0) {
            const ssize_t n = read(fds[0], buf, sizeof buf);
            if (n <= 0) break;
            r.output.append(buf, static_cast<std::size_t>(n));
            continue;
        }
        waited += 100;
        if (waited >= deadline) {
            r.hung = true;
            kill(pid, SIGKILL);
            break;
        }
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// A store holding 100,000 coins, closed cleanly.
void writeStore(const std::filesystem::path& file) {
    auto store = SettingsStore::open(file);
    store->setInt("Coins", 100000);
}

// What a child's store saw, one word a line, for the parent to check.
int report(const std::filesystem::path& file) {
    Log log(false);
    auto store = SettingsStore::open(file, log);
    std::printf("coins %d\nfile %s\nerrors %zu\n", store->getInt("Coins"), store->file().string().c_str(),
                log.count(LogLevel::Error));
    for (const auto& line : log.lines()) std::printf("log %s\n", line.text.c_str());
    store->setInt("Coins", 1);
    store->flushDurable();
    return 0;
}

TEST(HostileFolder, AFifoInPlaceOfTheStoreOrASideFileNeverBlocksAndIsNamed) {
    struct Case {
        const char* fifo;
        bool storeKept;  // the good store beside it is still read
        const char* said;
    };
    const Case cases[] = {
        {"settings.db", false, "settings.db is a FIFO, not a regular file"},
        {"settings.db-wal", true, "settings.db-wal is a FIFO, not a regular file; moved it to"},
        {"settings.db-shm", true, "settings.db-shm is a FIFO, not a regular file; moved it to"},
        {"settings.db-journal", false, "settings.db-journal is a FIFO, not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fifo);
        TempFolder folder;
        const auto file = folder / "settings.db";
        if (std::string_view(c.fifo) != "settings.db") writeStore(file);
        ASSERT_EQ(mkfifo((folder / c.fifo).c_str(), 0600), 0);
        const ChildResult r = inChild([&] { return report(file); });
        ASSERT_FALSE(r.hung) << "opening the store blocked on the FIFO";
        EXPECT_EQ(r.status, 0) << r.output;
        EXPECT_NE(r.output.find(c.said), std::string::npos) << r.output;
        if (c.storeKept) {
            EXPECT_NE(r.output.find("coins 100000\nfile " + file.string()), std::string::npos) << r.output;
        } else {
            EXPECT_NE(r.output.find("file \n"), std::string::npos) << "the game goes on in memory\n" << r.output;
        }
    }
}

// Root ignores file permissions, so the folder is made read-only the way a medium is: a read-only
// bind mount, in a mount namespace of the child's own.
TEST(HostileFolder, AGoodStoreOnAReadOnlyMountIsPlayedWithItsProgressAndLeftUntouched) {
    TempFolder folder;
    const auto data = folder / "data";
    std::filesystem::create_directory(data);
    const auto file = data / "settings.db";
    writeStore(file);
    const std::string bytes = readBytes(file);

    const ChildResult r = inChild([&] {
        const bool readOnly = geteuid() != 0 ? chmod(data.c_str(), 0500) == 0
                                             : unshare(CLONE_NEWNS) == 0 &&
                                                   mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                                                   mount(data.c_str(), data.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
                                                   mount(nullptr, data.c_str(), nullptr,
                                                         MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
        if (!readOnly || access(data.c_str(), W_OK) == 0) {
            std::printf("cannot make %s read-only here: %s\n", data.c_str(),
                        geteuid() == 0 ? "no private mount namespace (needs CAP_SYS_ADMIN)" : "permissions not enforced");
            return kSkip;
        }
        return report(file);
    });
    chmod(data.c_str(), 0700);
    ASSERT_FALSE(r.hung);
    if (r.status == kSkip) GTEST_SKIP() << r.output;
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("coins 100000\n"), std::string::npos) << "the player's progress\n" << r.output;
    EXPECT_NE(r.output.find("errors 1\n"), std::string::npos) << "said once\n" << r.output;
    EXPECT_NE(r.output.find("read-only"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("nothing will be saved"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("unreadable"), std::string::npos) << r.output;
    EXPECT_EQ(readBytes(file), bytes);
    EXPECT_TRUE(filesStartingWith(data, "settings.db.unreadable-").empty());
}

}
}
