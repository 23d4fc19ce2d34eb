#pragma once
// A second process for the store tests (the crash helper, the game), its stdout and stderr read line by line.
// Killed on scope exit if a test bails out early.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace trelm::test {

class ChildProcess {
public:
    explicit ChildProcess(const std::vector<std::string>& args) {
        int fds[2];
        if (pipe(fds) != 0) {
            ADD_FAILURE() << "pipe failed";
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addclose(&actions, fds[1]);
        // A cross-built helper runs through the emulator the build names (qemu-aarch64 for ARM64).
        std::vector<std::string> all;
#ifdef TRELM_TEST_EMULATOR
        if (*TRELM_TEST_EMULATOR) all.push_back(TRELM_TEST_EMULATOR);
#endif
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (const auto& a : all) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        if (posix_spawnp(&pid_, all[0].c_str(), &actions, nullptr, argv.data(), environ) != 0) {
            ADD_FAILURE() << "cannot start " << args[0];
            pid_ = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        out_ = fds[0];
    }
    ~ChildProcess() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0) close(out_);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The next line of output, or nothing if the output ended or no line came within `timeoutMs`.
    std::optional<std::string> readLine(int timeoutMs) {
        std::string line;
        char c;
        while (out_ >= 0) {
            pollfd p{out_, POLLIN, 0};
            if (poll(&p, 1, timeoutMs) <= 0) return std::nullopt;
            if (read(out_, &c, 1) != 1) return std::nullopt;
            if (c == '\n') return line;
            line += c;
        }
        return std::nullopt;
    }

    // Reads lines until one contains `text`; false if the output ended or went quiet for `timeoutMs` first.
    bool waitFor(const std::string& text, int timeoutMs) {
        while (const auto line = readLine(timeoutMs)) {
            if (line->find(text) != std::string::npos) return true;
            seen_ += *line + "\n";
        }
        return false;
    }

    // Everything read so far that waitFor() skipped, for failure messages.
    const std::string& seen() const { return seen_; }

    // Sends `signal` without waiting.
    void signal(int signal) { kill(pid_, signal); }

    // Kills the process with SIGKILL; returns whether it died from that signal.
    bool killHard() {
        kill(pid_, SIGKILL);
        const int status = wait();
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

    // Waits for the process to end and returns its wait status (-1 if it was already reaped).
    int wait() {
        if (pid_ <= 0) return -1;
        int status = 0;
        const bool reaped = waitpid(pid_, &status, 0) == pid_;
        pid_ = -1;
        return reaped ? status : -1;
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string seen_;
};

}
