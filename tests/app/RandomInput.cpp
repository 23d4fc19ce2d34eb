// random_input: plays the game headless on random player input: keys held and let go, the pointer
// pressed on the buttons on screen (through the real hit test) and on random spots, long waits,
// over a store set up at random, from a random scene. Each run is a child process, so a crash,
// a hang or a sanitizer report is a result. After every run one thing must hold, whatever was
// pressed: no script reached for a reference that was gone.
//
//   random_input [--runs N] [--frames F] [--jobs J] [--seed S]
//
// Prints each bad run's seed, which replays it exactly: random_input --runs 1 --seed S.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "app/Game.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/store/StoreService.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "state/StoredKeys.h"

namespace {

constexpr unsigned kTimeoutSeconds = 120;

// Every key the key map reads, and the keys of the menus.
const char* const kKeys[] = {"w", "a", "s", "d", "up", "down", "left", "right", "space", "left ctrl", "left alt",
                             "e", "c", "left shift", "b", "return", "escape", "tab"};

class Player {
public:
    Player(trelm::Game& game, std::uint64_t seed) : game_(game), rng_(seed) {}

    std::size_t below(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_); }
    bool chance(int percent) { return below(100) < static_cast<std::size_t>(percent); }

    // One frame of input, then the frame.
    void frame() {
        trelm::Input& input = game_.engine().service<trelm::Input>();
        if (pressing_ > 0 && --pressing_ == 0) input.setPointerButton(0, false);
        if (!tapped_.empty()) input.setKey(std::exchange(tapped_, std::string()), false);
        if (idle_ > 0) {
            --idle_;
        } else if (chance(25)) {
            switch (below(6)) {
            case 0:
            case 1: {
                const char* key = kKeys[below(std::size(kKeys))];
                const bool down = held_[key] = !held_[key];
                input.setKey(key, down);
                break;
            }
            case 2: pressButton(input); break;
            case 3:
                input.setPointerPosition({static_cast<float>(below(1280)), static_cast<float>(below(720))});
                input.setPointerButton(0, true);
                pressing_ = 1 + static_cast<int>(below(20));
                break;
            case 4:
                // Pause (or resume) with the start key and look away a while, the world running on.
                input.setKey("escape", true);
                held_["escape"] = false;
                tapped_ = "escape";
                idle_ = 60 + static_cast<int>(below(3600));
                break;
            default:
                // A player who looks away: a few seconds of nothing.
                idle_ = 60 + static_cast<int>(below(1800));
                break;
            }
        }
        game_.frame();
    }

private:
    // Presses one of the buttons on screen, at its middle, and lets go a few frames later.
    void pressButton(trelm::Input& input) {
        std::vector<trelm::Button*> shown;
        for (trelm::Button* b : game_.engine().findObjectsOfType<trelm::Button>())
            if (b->gameObject().activeInHierarchy() && b->interactable() && b->gameObject().getComponent<trelm::RectTransform>())
                shown.push_back(b);
        if (shown.empty()) return;
        const trelm::Button* b = shown[below(shown.size())];
        const trelm::UiRect r = b->gameObject().getComponent<trelm::RectTransform>()->screenRect();
        input.setPointerPosition({r.x + r.width / 2, r.y + r.height / 2});
        input.setPointerButton(0, true);
        pressing_ = 1 + static_cast<int>(below(3));
    }

    trelm::Game& game_;
    std::mt19937_64 rng_;
    std::map<std::string, bool> held_;
    std::string tapped_;  // a key pressed last frame, let go in this one
    int pressing_ = 0;
    int idle_ = 0;
};

// One run: a random install, a random first scene, `frames` frames of input. 0 when the run
// held, 1 (having said why) when a script reached for a reference that was gone.
int playOne(std::uint64_t seed, long frames) {
    std::mt19937_64 setUp(seed ^ 0x9e3779b97f4a7c15ull);
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(setUp); };
    trelm::Options options;
    options.mode = trelm::RunMode::Headless;
    options.seed = seed;
    trelm::Game game(options, true);
    game.engine().log().setEcho(false);
    trelm::SettingsStore& store = game.engine().service<trelm::StoreService>().store();
    if (pick(0, 9) > 0) store.setInt(trelm::keys::Consent, trelm::keys::ConsentAccepted);
    // Mostly the later levels, whose enemies end a standing bus within a minute.
    store.setInt(trelm::keys::CurrentLevel, pick(0, 1) ? pick(15, 20) : pick(1, 20));
    store.setInt(trelm::keys::LevelLock, pick(1, 20));
    store.setInt(trelm::keys::VehicleNumber, pick(0, 2));
    store.setInt(trelm::keys::Coins, pick(0, 9) == 0 ? 2147483600 : pick(0, 5000));
    // Half the runs start in the level, where most of the game's scripts are.
    game.start(pick(0, 1) ? 4 : pick(0, 9) == 0 ? 0 : pick(1, 3));
    Player player(game, seed);
    for (long f = 0; f < frames && !game.finished(); ++f) player.frame();
    const std::size_t missing = game.engine().log().count("missing reference");
    if (missing == 0) return 0;
    std::cout << missing << " lines of 'missing reference'; the first:\n";
    for (const auto& line : game.engine().log().lines())
        if (line.text.find("missing reference") != std::string::npos) {
            std::cout << "  " << line.text << "\n";
            break;
        }
    return 1;
}

}

int main(int argc, char** argv) {
    long runs = 100, frames = 6000, jobs = 2;
    std::uint64_t seed = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--runs" && hasValue) runs = std::atol(argv[++i]);
        else if (a == "--frames" && hasValue) frames = std::atol(argv[++i]);
        else if (a == "--jobs" && hasValue) jobs = std::max(1L, std::atol(argv[++i]));
        else if (a == "--seed" && hasValue) seed = std::strtoull(argv[++i], nullptr, 10);
        else {
            std::cerr << "usage: random_input [--runs N] [--frames F] [--jobs J] [--seed S]\n";
            return 2;
        }
    }
    std::map<pid_t, std::uint64_t> running;
    long bad = 0, framesPlayed = 0;
    const auto reapOne = [&] {
        int status = 0;
        const pid_t pid = waitpid(-1, &status, 0);
        const auto it = running.find(pid);
        if (it == running.end()) return;
        std::string what;
        if (WIFSIGNALED(status))
            what = WTERMSIG(status) == SIGALRM ? "no end within " + std::to_string(kTimeoutSeconds) + " s"
                                               : "signal " + std::to_string(WTERMSIG(status));
        else if (WEXITSTATUS(status) != 0)
            what = "exit " + std::to_string(WEXITSTATUS(status));
        if (!what.empty()) {
            ++bad;
            std::cout << "FAILED run with seed " << it->second << ": " << what << std::endl;
        }
        running.erase(it);
    };
    for (long n = 0; n < runs; ++n) {
        const std::uint64_t runSeed = seed + static_cast<std::uint64_t>(n);
        while (static_cast<long>(running.size()) >= jobs) reapOne();
        std::cout.flush();
        const pid_t pid = fork();
        if (pid == 0) {
            alarm(kTimeoutSeconds);
            const int status = playOne(runSeed, frames);
            std::cout.flush();
            std::exit(status);  // exit, not _exit: the leak check runs at exit
        }
        if (pid < 0) {
            ++bad;
            std::cout << "cannot start a process" << std::endl;
            continue;
        }
        running[pid] = runSeed;
        framesPlayed += frames;
    }
    while (!running.empty()) reapOne();
    std::cout << "runs: " << runs << ", frames of input: up to " << framesPlayed << ", bad runs: " << bad
              << ", seeds " << seed << " to " << seed + static_cast<std::uint64_t>(runs) - 1 << std::endl;
    return bad == 0 ? 0 : 1;
}
