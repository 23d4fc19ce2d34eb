// random_input: plays the game headless on random player input: keys held and let go, named axes
// and buttons, mouse motion, wheel turns, fingers tapped and dragged, the pointer pressed and
// dragged on the buttons on screen (through the real hit test) and on random spots, the bodies
// switched, pauses and long waits, over a store set up at random. Each run is a child process, so
// a crash, a hang or a sanitizer report is a result. After every run, whatever was pressed: no
// script reached for a reference that was gone, and no error line was logged that the run did
// not bring on itself (see kExpectedErrors).
//
//   random_input [--runs N] [--frames F] [--jobs J] [--seed S] [--scene K|all] [--replay]
//
// --scene starts every run in scene K, or with `all` run n in scene n mod 5 (so --runs 5R gives
// each scene R runs); without it the first scene is drawn at random. --replay records each run
// and plays the recording back in a second game in the same process, which must end in exactly
// the same world. Prints each bad run's seed, which replays it exactly: random_input --runs 1
// --seed S (with the same --scene).
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <new>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/Game.h"
#include "app/Scenario.h"
#include "gameplay/GameplayNames.h"
#include "gameplay/TrelmPlay.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/store/StoreService.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "state/StoredKeys.h"

namespace {

constexpr unsigned kTimeoutSeconds = 600;
constexpr int kScenes = 5;

// Every key the key map reads, and the keys of the menus.
const char* const kKeys[] = {"w", "a", "s", "d", "up", "down", "left", "right", "space", "left ctrl", "left alt",
                             "e", "c", "left shift", "b", "return", "escape", "tab", "backspace"};
const char* const kAxes[] = {"Vertical", "Horizontal", "Mouse X", "Mouse Y"};
const char* const kButtons[] = {"Fire1", "Fire2", "Forward", "Handbrake", "C"};

// Error lines a run may bring on itself, each with its reason; any other fails the run.
const std::vector<std::string_view> kExpectedErrors = {};

class Player {
public:
    Player(trelm::Game& game, std::uint64_t seed) : game_(game), rng_(seed) {}

    std::size_t below(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_); }
    bool chance(int percent) { return below(100) < static_cast<std::size_t>(percent); }
    float between(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }

    // One frame of input, then the frame.
    void frame() {
        trelm::Input& input = game_.engine().service<trelm::Input>();
        if (pressing_ > 0 && --pressing_ == 0) input.setPointerButton(0, false);
        if (fingerFrames_ > 0 && --fingerFrames_ == 0) {
            input.setTouch(0, finger_, trelm::TouchPhase::Ended);
        } else if (fingerFrames_ > 0) {
            finger_ += trelm::Vec2(between(-12, 12), between(-12, 12));
            input.setTouch(0, finger_, trelm::TouchPhase::Moved);
        }
        if (!tapped_.empty()) input.setKey(std::exchange(tapped_, std::string()), false);
        if (idle_ > 0) {
            --idle_;
        } else if (chance(25)) {
            act(input);
        }
        game_.frame();
    }

private:
    void act(trelm::Input& input) {
        switch (below(12)) {
        case 0:
        case 1: {
            const char* key = kKeys[below(std::size(kKeys))];
            const bool down = held_[key] = !held_[key];
            input.setKey(key, down);
            break;
        }
        case 2: pressButton(input, false); break;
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
        case 5:
            input.setAxis(kAxes[below(std::size(kAxes))], "random", chance(20) ? 0.0f : between(-1, 1));
            break;
        case 6: {
            const char* b = kButtons[below(std::size(kButtons))];
            input.setButton(b, "random", !input.getButton(b));
            break;
        }
        case 7: input.movePointer({between(-80, 80), between(-60, 60)}); break;
        case 8:
            if (fingerFrames_ == 0) {
                finger_ = {static_cast<float>(below(1280)), static_cast<float>(below(720))};
                input.setTouch(0, finger_, trelm::TouchPhase::Began);
                fingerFrames_ = 1 + static_cast<int>(below(40));
            }
            break;
        case 9: switchBody(input); break;
        case 10:
            if (chance(50)) pressButton(input, true);
            else input.addScroll({0, between(-3, 3)});
            break;
        default:
            // A player who looks away: a few seconds of nothing.
            idle_ = 60 + static_cast<int>(below(1800));
            break;
        }
    }

    // Presses one of the buttons on screen, at its middle, and lets go a few frames later; a drag
    // moves across it on the UI directly, as a finger that slides would.
    void pressButton(trelm::Input& input, bool drag) {
        std::vector<trelm::Button*> shown;
        for (trelm::Button* b : game_.engine().findObjectsOfType<trelm::Button>())
            if (b->gameObject().activeInHierarchy() && b->interactable() && b->gameObject().getComponent<trelm::RectTransform>())
                shown.push_back(b);
        if (shown.empty()) return;
        const trelm::Button* b = shown[below(shown.size())];
        const trelm::UiRect r = b->gameObject().getComponent<trelm::RectTransform>()->screenRect();
        const trelm::Vec2 centre{r.x + r.width / 2, r.y + r.height / 2};
        if (drag) {
            trelm::UiSystem& ui = game_.engine().service<trelm::UiSystem>();
            const trelm::Vec2 by{between(-200, 200), between(-200, 200)};
            ui.dragAt(centre, by);
            ui.releaseAt(centre + by);
            return;
        }
        input.setPointerPosition(centre);
        input.setPointerButton(0, true);
        pressing_ = 1 + static_cast<int>(below(3));
    }

    // Clicks the mode bar's button for a body, where the level shows one.
    void switchBody(trelm::Input& input) {
        const std::string_view modes[] = {trelm::modes::Bus, trelm::modes::Fly, trelm::modes::Robot};
        const trelm::Arg mode = std::string(modes[below(3)]);
        trelm::Button* b = game_.engine().service<trelm::UiSystem>().findButton("ChangeMode", &mode);
        if (!b || !b->gameObject().getComponent<trelm::RectTransform>()) return;
        const trelm::UiRect r = b->gameObject().getComponent<trelm::RectTransform>()->screenRect();
        input.setPointerPosition({r.x + r.width / 2, r.y + r.height / 2});
        input.setPointerButton(0, true);
        pressing_ = 1;
    }

    trelm::Game& game_;
    std::mt19937_64 rng_;
    std::map<std::string, bool> held_;
    std::string tapped_;  // a key pressed last frame, let go in this one
    int pressing_ = 0;
    int idle_ = 0;
    int fingerFrames_ = 0;
    trelm::Vec2 finger_{0.0f};
};

bool expectedError(const std::string& text) {
    for (std::string_view e : kExpectedErrors)
        if (text.find(e) != std::string::npos) return true;
    return false;
}

// Reads the log's new lines into the run's findings and forgets them, so a long run keeps no
// more than a few thousand lines and none is dropped unseen.
struct Findings {
    std::size_t missing = 0, errors = 0;
    std::string firstMissing, firstError;
    void take(trelm::Log& log) {
        for (const auto& line : log.lines()) {
            if (line.text.find("missing reference") != std::string::npos && missing++ == 0) firstMissing = line.text;
            else if (line.level == trelm::LogLevel::Error && !expectedError(line.text) && errors++ == 0)
                firstError = line.text;
        }
        log.clear();
    }
};

// Where a game is, exactly: what a replay must reproduce.
std::string worldPrint(trelm::Game& game) {
    trelm::Engine& e = game.engine();
    const trelm::SettingsStore& store = e.service<trelm::StoreService>().store();
    std::ostringstream out;
    out.precision(9);
    out << "scene " << e.activeSceneIndex() << ", coins " << store.getInt(trelm::keys::Coins)
        << ", level lock " << store.getInt(trelm::keys::LevelLock) << ", frame " << e.time().frameCount();
    for (trelm::TrelmPlay* play : e.findObjectsOfType<trelm::TrelmPlay>())
        if (trelm::GameObject* p = play->mainPlayer.get()) {
            const trelm::Vec3 at = p->transform().position();
            out << ", player at " << at.x << " " << at.y << " " << at.z;
        }
    return out.str();
}

struct RunSetUp {
    std::uint64_t seed;
    long frames;
    std::optional<int> scene;
    bool replay;
    std::atomic<long>* played;  // frames played by every run, shared with the parent
};

// One run: a random install, a first scene, `frames` frames of input. 0 when the run held, 1
// (having said why) when it did not.
int playOne(const RunSetUp& run) {
    std::mt19937_64 setUp(run.seed ^ 0x9e3779b97f4a7c15ull);
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(setUp); };
    trelm::Options options;
    options.mode = trelm::RunMode::Headless;
    options.seed = run.seed;
    const std::filesystem::path recording =
        std::filesystem::temp_directory_path() / ("random-input-" + std::to_string(getpid()) + ".scenario");
    std::string printed;
    Findings findings;
    {
        trelm::Game game(options, true);
        game.engine().log().setEcho(false);
        std::string error;
        if (run.replay && !game.record(recording.string(), "", error)) {
            std::cout << "cannot record: " << error << "\n";
            return 1;
        }
        trelm::SettingsStore& store = game.engine().service<trelm::StoreService>().store();
        if (pick(0, 9) > 0) store.setInt(trelm::keys::Consent, trelm::keys::ConsentAccepted);
        // Mostly the later levels, whose enemies end a standing bus within a minute.
        store.setInt(trelm::keys::CurrentLevel, pick(0, 1) ? pick(15, 20) : pick(1, 20));
        store.setInt(trelm::keys::LevelLock, pick(1, 20));
        store.setInt(trelm::keys::VehicleNumber, pick(0, 2));
        store.setInt(trelm::keys::Coins, pick(0, 9) == 0 ? 2147483600 : pick(0, 5000));
        // Half the runs start in the level, where most of the game's scripts are.
        const int drawn = pick(0, 1) ? 4 : pick(0, 9) == 0 ? 0 : pick(1, 3);
        game.start(run.scene.value_or(drawn));
        Player player(game, run.seed);
        long f = 0;
        for (; f < run.frames && !game.finished(); ++f) {
            player.frame();
            if (f % 4096 == 4095) findings.take(game.engine().log());
        }
        // A run ends early when the random player quits the game from its menu.
        run.played->fetch_add(f);
        findings.take(game.engine().log());
        if (run.replay) {
            printed = worldPrint(game);
            if (!game.finishRecording(error)) {
                std::cout << error << "\n";
                return 1;
            }
        }
    }
    int status = 0;
    if (findings.missing > 0) {
        std::cout << findings.missing << " lines of 'missing reference'; the first:\n  " << findings.firstMissing << "\n";
        status = 1;
    }
    if (findings.errors > 0) {
        std::cout << findings.errors << " error lines; the first:\n  " << findings.firstError << "\n";
        status = 1;
    }
    if (run.replay) {
        trelm::Scenario scenario;
        std::string error;
        int played = 2;
        std::string replayed;
        if (trelm::Scenario::load(recording.string(), scenario, error)) {
            trelm::Options plain;
            plain.mode = trelm::RunMode::Headless;
            trelm::Game again(plain, true);
            again.engine().log().setEcho(false);
            played = scenario.run(again, plain);
            replayed = worldPrint(again);
        } else {
            std::cout << error << "\n";
        }
        if (played != 0 || replayed != printed) {
            std::cout << "the recording " << recording.string() << " did not play back to the same end (status "
                      << played << "):\n  played:   " << printed << "\n  replayed: " << replayed << "\n";
            return 1;  // the recording is kept, to be looked at
        }
        std::filesystem::remove(recording);
    }
    return status;
}

}

int main(int argc, char** argv) {
    long runs = 100, frames = 6000, jobs = 2;
    std::uint64_t seed = 1;
    std::optional<int> scene;
    bool everyScene = false, replay = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--runs" && hasValue) runs = std::atol(argv[++i]);
        else if (a == "--frames" && hasValue) frames = std::atol(argv[++i]);
        else if (a == "--jobs" && hasValue) jobs = std::max(1L, std::atol(argv[++i]));
        else if (a == "--seed" && hasValue) seed = std::strtoull(argv[++i], nullptr, 10);
        else if (a == "--scene" && hasValue && std::string(argv[i + 1]) == "all") everyScene = ++i > 0;
        else if (a == "--scene" && hasValue) scene = std::clamp(std::atoi(argv[++i]), 0, kScenes - 1);
        else if (a == "--replay") replay = true;
        else {
            std::cerr << "usage: random_input [--runs N] [--frames F] [--jobs J] [--seed S] [--scene K|all] [--replay]\n";
            return 2;
        }
    }
    // The children add the frames they played here, so the figure counts runs that quit early right.
    void* shared = mmap(nullptr, sizeof(std::atomic<long>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED) {
        std::cerr << "random_input: no shared memory for the frame count\n";
        return 2;
    }
    auto* played = new (shared) std::atomic<long>(0);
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
        const RunSetUp setUp{runSeed, frames, everyScene ? std::optional<int>(static_cast<int>(n % kScenes)) : scene,
                             replay, played};
        while (static_cast<long>(running.size()) >= jobs) reapOne();
        std::cout.flush();
        const pid_t pid = fork();
        if (pid == 0) {
            alarm(kTimeoutSeconds);
            const int status = playOne(setUp);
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
    std::cout << "runs: " << runs << ", frames of input: " << played->load() << " played of up to " << framesPlayed
              << (everyScene ? " (" + std::to_string(framesPlayed / kScenes) + " a scene)" : std::string())
              << (replay ? ", each recorded and played back" : "") << ", bad runs: " << bad << ", seeds " << seed
              << " to " << seed + static_cast<std::uint64_t>(runs) - 1 << std::endl;
    return bad == 0 ? 0 : 1;
}
