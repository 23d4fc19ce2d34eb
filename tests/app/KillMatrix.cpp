// kill_matrix: plays a level to its win in the real game on a fresh data folder, kills the game
// with SIGKILL at a random moment around the win, and opens the folder's store as the next run
// would. A win the game reported before it died must be in the store: the level opened, and the
// coins of its kills with it. Kills that land before the win must leave a store that is whole.
//
//   kill_matrix --game TRELM --scenario FILE [--kills N] [--jobs J] [--seed S] [--work DIR]
//
// FILE is a scenario that wins level 1 (from "LevelLock" 1 and 50 coins), prints "won" once the
// level is won and then waits; the game's output before its death tells whether it saw the win.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/store/SettingsStore.h"

extern char** environ;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

struct Run {
    std::string output;  // everything the game wrote before it died
    bool killed = false;
    double wonAfterMs = -1;  // when "won" arrived, if it did before the kill
};

// Starts the game on `data` and kills it `killAfterMs` after the start, or, with `afterWinMs` 0 or
// more, that long after it reports the win (giving up on the win after `killAfterMs`), unless it
// ends by itself first.
Run play(const std::string& game, const std::string& scenario, const fs::path& data, double killAfterMs,
         double afterWinMs = -1) {
    Run run;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    const std::string dataArg = data.string();
    std::vector<char*> argv = {const_cast<char*>(game.c_str()), const_cast<char*>("--data-dir"),
                               const_cast<char*>(dataArg.c_str()), const_cast<char*>("--scenario"),
                               const_cast<char*>(scenario.c_str()), nullptr};
    pid_t pid = -1;
    const auto start = Clock::now();
    const int rc = posix_spawn(&pid, game.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        run.output = "cannot start " + game;
        return run;
    }
    const auto elapsedMs = [&] { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); };
    char buf[4096];
    bool open = true;
    double killAt = killAfterMs;
    while (open) {
        const double left = killAt - elapsedMs();
        if (left <= 0) break;
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left) + 1) <= 0) continue;
        const ssize_t n = read(fds[0], buf, sizeof buf);
        if (n <= 0) {
            open = false;
            break;
        }
        run.output.append(buf, static_cast<std::size_t>(n));
        if (run.wonAfterMs < 0 && run.output.find("\nwon\n") != std::string::npos) run.wonAfterMs = elapsedMs();
        if (afterWinMs >= 0 && run.wonAfterMs >= 0) killAt = std::min(killAt, run.wonAfterMs + afterWinMs);
    }
    run.killed = open && kill(pid, SIGKILL) == 0;
    // What it wrote before it died is still in the pipe.
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) run.output.append(buf, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (run.wonAfterMs < 0 && run.output.find("\nwon\n") != std::string::npos) run.wonAfterMs = killAfterMs;
    return run;
}

struct Tally {
    std::mutex mutex;
    long kills = 0, afterWin = 0, afterPanel = 0, lost = 0, broken = 0;
};

}

int main(int argc, char** argv) {
    std::string game, scenario;
    long kills = 20, jobs = 2;
    std::uint64_t seed = 1;
    fs::path work = "kill-matrix";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--game" && hasValue) game = argv[++i];
        else if (a == "--scenario" && hasValue) scenario = argv[++i];
        else if (a == "--kills" && hasValue) kills = std::atol(argv[++i]);
        else if (a == "--jobs" && hasValue) jobs = std::max(1L, std::atol(argv[++i]));
        else if (a == "--seed" && hasValue) seed = std::strtoull(argv[++i], nullptr, 10);
        else if (a == "--work" && hasValue) work = argv[++i];
        else {
            std::cerr << "usage: kill_matrix --game TRELM --scenario FILE [--kills N] [--jobs J] [--seed S] [--work DIR]\n";
            return 2;
        }
    }
    if (game.empty() || scenario.empty()) {
        std::cerr << "kill_matrix: --game and --scenario are needed\n";
        return 2;
    }
    fs::remove_all(work);
    fs::create_directories(work);

    // One run to its win, unkilled but for the wait, to learn how long a win takes here.
    const Run probe = play(game, scenario, work / "probe", 60000, 0);
    if (probe.wonAfterMs < 0) {
        std::cerr << "kill_matrix: the scenario never reported its win:\n" << probe.output;
        return 1;
    }
    const double winMs = probe.wonAfterMs;
    std::cout << "a win takes " << winMs << " ms here; half the kills land up to " << 1.2 * winMs
              << " ms after the start, half up to 1,000 ms after the win" << std::endl;

    Tally tally;
    std::atomic<long> next{0};
    std::vector<std::thread> workers;
    for (long j = 0; j < jobs; ++j)
        workers.emplace_back([&, j] {
            std::mt19937_64 random(seed * 1000003 + static_cast<std::uint64_t>(j));
            // Before the win and around it by the clock, and after it by the game's own word, so
            // that a busy machine cannot push every kill to one side.
            std::uniform_real_distribution<double> early(0.0, 1.2 * winMs), late(0.0, 1000.0);
            for (long n; (n = next++) < kills;) {
                const fs::path data = work / ("kill" + std::to_string(n));
                const Run run = n % 2 ? play(game, scenario, data, 60000, late(random))
                                      : play(game, scenario, data, early(random));
                const bool won = run.wonAfterMs >= 0;
                const bool panel = run.output.find("\npanel shown\n") != std::string::npos;
                int lock = -1, coins = -1;
                {
                    // As the next run of the game would find it.
                    auto store = trelm::SettingsStore::open(data / "settings.db", trelm::LogTarget());
                    lock = store->getInt("LevelLock", -1);
                    coins = store->getInt("Coins", -1);
                }
                // Whole: before the level's first save nothing, after it the set-up, after the win both.
                const bool whole = (lock == -1 && coins == -1) || (lock == 1 && coins >= 50 && coins <= 150) ||
                                   (lock == 2 && coins == 250);
                const bool lost = won && !(lock == 2 && coins == 250);
                std::lock_guard guard(tally.mutex);
                ++tally.kills;
                if (won) ++tally.afterWin;
                if (panel) ++tally.afterPanel;
                if (lost) {
                    ++tally.lost;
                    std::cout << "LOST " << data.string() << ": the game reported the win, the store holds LevelLock "
                              << lock << " and " << coins << " coins" << std::endl;
                } else if (!whole) {
                    ++tally.broken;
                    std::cout << "BROKEN " << data.string() << ": LevelLock " << lock << ", " << coins << " coins"
                              << std::endl;
                } else {
                    std::error_code ec;
                    fs::remove_all(data, ec);
                }
                if (!run.killed && !lost) std::cout << "kill " << n << ": the game ended before its kill" << std::endl;
            }
        });
    for (auto& w : workers) w.join();
    std::cout << "kills: " << tally.kills << ", after the win was reported: " << tally.afterWin
              << " (after the complete panel was fully shown: " << tally.afterPanel << "), wins lost: " << tally.lost
              << ", stores not whole: " << tally.broken << ", seed " << seed << std::endl;
    return tally.lost == 0 && tally.broken == 0 ? 0 : 1;
}
