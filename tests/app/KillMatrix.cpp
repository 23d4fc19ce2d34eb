// kill_matrix: plays a moment that saves in the real game on a fresh data folder (a level's play
// and its win, a vehicle's purchase, a daily claim, the garage's save), kills the game with
// SIGKILL at a random moment around it, and opens the folder's store as the next run would. What
// the game reported done before it died must be in the store; a kill at any moment must leave a
// store that is whole: no coins without the kill or the level that paid them, no vehicle owned
// without its price paid, no prize paid without its claim recorded (or recorded unpaid), no
// unlock lost after its panel was shown, no look half written.
//
//   kill_matrix --game TRELM (--scenario FILE | --case win|purchase|daily|garage|all --scenarios DIR)
//               [--kills N] [--jobs J] [--seed S] [--work DIR]
//
// --scenario FILE is the win case's scenario: it wins level 1 (from "LevelLock" 1 and 50 coins),
// prints "won" once the level is won and then waits. With --case the scenarios are DIR's
// win_then_wait, buy_then_wait, claim_then_wait and garage_then_wait; `all` spreads the kills
// over the four. Each prints its word ("won", "bought", "claimed", "saved") once the moment is
// done; the game's output before its death tells whether it got there.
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
#include <initializer_list>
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
    double wonAfterMs = -1;  // when the case's word arrived, if it did before the kill
};

using Store = trelm::SettingsStore;

// What a kill may leave in the store of one case: empty before its first save, or whole; and
// once the game said the moment was done, that moment saved. Returns what is wrong, or nothing.
struct Case {
    const char* name;
    const char* scenario;  // in the scenarios folder
    const char* word;      // printed once the moment is done
    std::string (*check)(const Store& store, bool done, bool panelShown);
};

std::string describe(const Store& s, std::initializer_list<const char*> keys) {
    std::string out;
    for (const char* k : keys) out += std::string(out.empty() ? "" : ", ") + k + " " + std::to_string(s.getInt(k, -1));
    return out;
}

std::string checkWin(const Store& s, bool won, bool panel) {
    const int lock = s.getInt("LevelLock", -1), coins = s.getInt("Coins", -1);
    const std::string state = describe(s, {"LevelLock", "Coins"});
    const bool complete = lock == 2 && coins == 250;
    if (won && !complete) return "LOST: the game reported the win" + std::string(panel ? " and showed its panel" : "") +
                                 "; the store holds " + state;
    // Before the level's first save nothing; then 50 coins, 150 after the first kill (100 a kill);
    // the second kill wins, paying its coins and opening level 2 in one save.
    const bool whole = (lock == -1 && coins == -1) || (lock == 1 && (coins == 50 || coins == 150)) || complete;
    return whole ? std::string() : "BROKEN: " + state;
}

std::string checkPurchase(const Store& s, bool bought, bool) {
    const int coins = s.getInt("Coins", -1), owned = s.getInt("_VehicleType2", -1);
    const std::string state = describe(s, {"Coins", "_VehicleType2"});
    const bool paid = coins == 500 && owned == 0;
    if (bought && !paid) return "LOST: the game reported the purchase; the store holds " + state;
    const bool whole = (coins == -1 && owned == -1) || (coins == 1500 && owned != 0) || paid;
    return whole ? std::string() : "BROKEN: " + state;
}

std::string checkClaim(const Store& s, bool claimed, bool) {
    const int coins = s.getInt("Coins", -1), last = s.getInt("DailyLastClaim", -1), streak = s.getInt("DailyStreak", -1);
    const std::string state = describe(s, {"Coins", "DailyLastClaim", "DailyStreak"});
    const bool recorded = coins == 100 && last > 20000000 && streak == 1;
    if (claimed && !recorded) return "LOST: the game reported the claim; the store holds " + state;
    // Paid without the claim recorded could be claimed again; recorded unpaid lost the prize.
    const bool whole = ((coins == -1 || coins == 0) && last == -1 && streak == -1) || recorded;
    return whole ? std::string() : "BROKEN: " + state;
}

std::string checkGarage(const Store& s, bool saved, bool) {
    const char* const keys[] = {"CarColor1", "CurrentSticker1", "StickerColor1", "Tyre1", "TyreColor1"};
    int look[5];
    for (int i = 0; i < 5; ++i) look[i] = s.getInt(keys[i], -1);
    const std::string state = describe(s, {"CarColor1", "CurrentSticker1", "StickerColor1", "Tyre1", "TyreColor1"});
    const auto is = [&](std::initializer_list<int> want) { return std::equal(want.begin(), want.end(), look); };
    const bool chosen = is({3, 1, 2, 2, 6});
    if (saved && !chosen) return "LOST: the garage was closed and saved; the store holds " + state;
    // Nothing yet; the first choices a first visit stores (no sticker is stored as nothing or 0);
    // or the whole look chosen.
    const bool whole = is({-1, -1, -1, -1, -1}) || is({1, -1, 1, 1, 1}) || is({1, 0, 1, 1, 1}) || chosen;
    return whole ? std::string() : "BROKEN (a look half written): " + state;
}

const Case kCases[] = {
    {"win", "win_then_wait.scenario", "won", checkWin},
    {"purchase", "buy_then_wait.scenario", "bought", checkPurchase},
    {"daily", "claim_then_wait.scenario", "claimed", checkClaim},
    {"garage", "garage_then_wait.scenario", "saved", checkGarage},
};

// Starts the game on `data` and kills it `killAfterMs` after the start, or, with `afterWinMs` 0 or
// more, that long after it reports the win (giving up on the win after `killAfterMs`), unless it
// ends by itself first.
Run play(const std::string& game, const std::string& scenario, const std::string& word, const fs::path& data,
         double killAfterMs, double afterWinMs = -1) {
    const std::string marker = "\n" + word + "\n";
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
        if (run.wonAfterMs < 0 && run.output.find(marker) != std::string::npos) run.wonAfterMs = elapsedMs();
        if (afterWinMs >= 0 && run.wonAfterMs >= 0) killAt = std::min(killAt, run.wonAfterMs + afterWinMs);
    }
    run.killed = open && kill(pid, SIGKILL) == 0;
    // What it wrote before it died is still in the pipe.
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) run.output.append(buf, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (run.wonAfterMs < 0 && run.output.find(marker) != std::string::npos) run.wonAfterMs = killAfterMs;
    return run;
}

struct Tally {
    std::mutex mutex;
    long kills = 0, afterDone = 0, afterPanel = 0, lost = 0, broken = 0, unkilled = 0;
};

}

int main(int argc, char** argv) {
    std::string game, scenario, which;
    fs::path scenarios;
    long kills = 20, jobs = 2;
    std::uint64_t seed = 1;
    fs::path work = "kill-matrix";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--game" && hasValue) game = argv[++i];
        else if (a == "--scenario" && hasValue) scenario = argv[++i];
        else if (a == "--case" && hasValue) which = argv[++i];
        else if (a == "--scenarios" && hasValue) scenarios = argv[++i];
        else if (a == "--kills" && hasValue) kills = std::atol(argv[++i]);
        else if (a == "--jobs" && hasValue) jobs = std::max(1L, std::atol(argv[++i]));
        else if (a == "--seed" && hasValue) seed = std::strtoull(argv[++i], nullptr, 10);
        else if (a == "--work" && hasValue) work = argv[++i];
        else {
            std::cerr << "usage: kill_matrix --game TRELM (--scenario FILE | --case win|purchase|daily|garage|all "
                         "--scenarios DIR) [--kills N] [--jobs J] [--seed S] [--work DIR]\n";
            return 2;
        }
    }
    // The cases to kill, each with its scenario file.
    std::vector<std::pair<const Case*, std::string>> cases;
    if (!scenario.empty() && which.empty()) {
        cases.emplace_back(&kCases[0], scenario);
    } else if (!scenarios.empty()) {
        for (const Case& c : kCases)
            if (which == "all" || which == c.name) cases.emplace_back(&c, (scenarios / c.scenario).string());
    }
    if (game.empty() || cases.empty()) {
        std::cerr << "kill_matrix: --game and --scenario, or --case and --scenarios, are needed\n";
        return 2;
    }
    fs::remove_all(work);
    fs::create_directories(work);

    // One run of each case to its moment, unkilled but for the wait, to learn how long it takes here.
    std::vector<double> doneMs;
    for (const auto& [c, file] : cases) {
        const Run probe = play(game, file, c->word, work / (std::string("probe-") + c->name), 60000, 0);
        if (probe.wonAfterMs < 0) {
            std::cerr << "kill_matrix: " << file << " never printed '" << c->word << "':\n" << probe.output;
            return 1;
        }
        doneMs.push_back(probe.wonAfterMs);
        std::cout << c->name << ": '" << c->word << "' comes " << probe.wonAfterMs << " ms after the start here; half its kills land up to "
                  << 1.2 * probe.wonAfterMs << " ms after the start, half up to 1,000 ms after the word" << std::endl;
    }

    std::vector<Tally> tallies(cases.size());
    std::atomic<long> next{0};
    std::vector<std::thread> workers;
    for (long j = 0; j < jobs; ++j)
        workers.emplace_back([&, j] {
            std::mt19937_64 random(seed * 1000003 + static_cast<std::uint64_t>(j));
            for (long n; (n = next++) < kills;) {
                const std::size_t k = static_cast<std::size_t>(n) % cases.size();
                const Case& c = *cases[k].first;
                // Before the moment and around it by the clock, and after it by the game's own word,
                // so that a busy machine cannot push every kill to one side.
                std::uniform_real_distribution<double> early(0.0, 1.2 * doneMs[k]), late(0.0, 1000.0);
                const fs::path data = work / ("kill" + std::to_string(n));
                const bool afterWord = (n / static_cast<long>(cases.size())) % 2 == 1;
                const Run run = afterWord ? play(game, cases[k].second, c.word, data, 60000, late(random))
                                          : play(game, cases[k].second, c.word, data, early(random));
                const bool done = run.wonAfterMs >= 0;
                const bool panel = run.output.find("\npanel shown\n") != std::string::npos;
                std::string problem;
                {
                    // As the next run of the game would find it.
                    auto store = trelm::SettingsStore::open(data / "settings.db", trelm::LogTarget());
                    problem = c.check(*store, done, panel);
                }
                Tally& tally = tallies[k];
                std::lock_guard guard(tally.mutex);
                ++tally.kills;
                if (done) ++tally.afterDone;
                if (!run.killed) ++tally.unkilled;
                if (panel) ++tally.afterPanel;
                if (!problem.empty()) {
                    ++(problem.starts_with("LOST") ? tally.lost : tally.broken);
                    std::cout << c.name << " " << data.string() << ": " << problem << std::endl;
                } else {
                    std::error_code ec;
                    fs::remove_all(data, ec);
                }
                if (!run.killed && problem.empty()) std::cout << "kill " << n << ": the game ended before its kill" << std::endl;
            }
        });
    for (auto& w : workers) w.join();
    long bad = 0;
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const Tally& t = tallies[k];
        std::cout << cases[k].first->name << ": kills " << t.kills << ", after '" << cases[k].first->word
                  << "': " << t.afterDone;
        if (cases[k].first == &kCases[0]) std::cout << " (after the complete panel was fully shown: " << t.afterPanel << ")";
        std::cout << ", lost: " << t.lost << ", stores not whole: " << t.broken
                  << ", runs that ended (or never started) before their kill: " << t.unkilled << std::endl;
        bad += t.lost + t.broken;
    }
    std::cout << "kills: " << kills << " over " << cases.size() << " cases, lost or not whole: " << bad << ", seed "
              << seed << std::endl;
    return bad == 0 ? 0 : 1;
}
