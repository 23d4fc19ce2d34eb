// trelm: drive a bus through the city, fly it, turn it into a robot.
#include <SDL.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "app/AutoplayRun.h"
#include "app/FramePacer.h"
#include "app/Game.h"
#include "app/Options.h"
#include "app/Scenario.h"
#include "app/SdlWindow.h"
#include "platform/core/Log.h"
#include "platform/store/DataFolderLock.h"
#include "platform/store/SettingsStore.h"
#include "state/ContentFile.h"

// Made by the build in its own folder (cmake/TrelmCommit.cmake), so not a file of src/.
#include <TrelmCommit.h>
#include "platform/render/Renderer.h"

namespace {

std::string hertz(const trelm::FramePacer& pacer) {
    const double hz = 1.0 / std::chrono::duration<double>(pacer.period()).count();
    return std::to_string(static_cast<int>(hz + 0.5)) + " Hz";
}

// The signal that asked the game to stop, or 0. The handler only records it: saving the settings takes SQLite
// and allocations, which a handler must not touch, so the loop ends and the normal shutdown saves.
volatile std::sig_atomic_t g_stop = 0;
void onSignal(int signal) { g_stop = signal; }

// Closing the terminal (SIGHUP), a service stop (SIGTERM) and Ctrl-C (SIGINT) all end the loop cleanly.
// Installed before anything starts so no signal falls on the default action, which would lose the unsaved
// settings; SDL keeps a handler it finds in place.
void stopOnSignals() {
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGHUP, SIGTERM, SIGINT}) sigaction(signal, &action, nullptr);
}

const char* signalName(int signal) {
    switch (signal) {
    case SIGHUP: return "SIGHUP";
    case SIGTERM: return "SIGTERM";
    case SIGINT: return "SIGINT";
    }
    return "a signal";
}

// Plays in a window or headless. Headless keeps the fixed frame time and is paced to real time
// unless a frame count was given (then it runs flat out, for tests and measurements); the
// window measures real frame time, keeps to the display's rate when the swap does not, and
// waits while it has no focus.
int play(const trelm::Options& options, trelm::RunMode mode) {
    stopOnSignals();
    std::unique_ptr<trelm::Game> made;
    try {
        made = std::make_unique<trelm::Game>(options, false);
    } catch (const trelm::ContentFileError& e) {
        std::cerr << "trelm: the game's data is not sound: " << e.what() << "\n";
        return 1;
    }
    trelm::Game& game = *made;
    std::string error;
    if (!game.openDisplay(mode, error)) {
        std::cerr << "trelm: " << error << "\n";
        return 1;
    }
    if (!options.record.empty() && !game.record(options.record, "", error)) {
        std::cerr << "trelm: " << error << "\n";
        return 2;
    }
    game.start();
    const bool windowed = game.window() != nullptr;
    const bool paced = !options.frames && !windowed;
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    auto next = last;
    std::optional<trelm::FramePacer> pacer;
    if (windowed) {
        pacer.emplace(game.window()->refreshRate(), game.window()->vsync());
        if (pacer->pacing()) game.engine().log().info("vsync is off: frames are paced to " + hertz(*pacer));
    }
    for (long frame = 0; !g_stop && !game.finished(); ++frame) {
        if (options.frames && frame >= *options.frames) break;
        if (windowed) {
            if (!game.window()->focused() || game.away()) {
                SDL_WaitEventTimeout(nullptr, 100);
                game.frame(0);  // events only; time stands still while away
                last = Clock::now();
                continue;
            }
            // Measured from frame start to frame start, so the time slept for pacing counts too.
            const auto now = Clock::now();
            // A stall (a dragged window) must not arrive as one huge step.
            const double dt = std::clamp(std::chrono::duration<double>(now - last).count(), 0.0, 0.1);
            last = now;
            game.frame(options.frameTimeSet ? options.frameTime : dt);
            const bool wasPacing = pacer->pacing();
            pacer->setRefreshRate(game.window()->refreshRate());
            // The automatic quality weighs what the frame cost against the display's time, before
            // any sleep that holds it to the display's rate.
            trelm::Renderer& renderer = game.engine().service<trelm::Renderer>();
            renderer.setFrameBudget(std::chrono::duration<double>(pacer->period()).count());
            renderer.reportFrameTime(std::chrono::duration<double>(Clock::now() - now).count());
            std::this_thread::sleep_until(pacer->frameShown(Clock::now()));
            if (pacer->pacing() && !wasPacing)
                game.engine().log().info("the swap does not wait for the display: frames are paced to " + hertz(*pacer));
        } else {
            game.frame();
            if (paced) {
                next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(options.frameTime));
                std::this_thread::sleep_until(next);
            }
        }
    }
    if (g_stop) game.engine().log().info(std::string("stopping on ") + signalName(g_stop) + ": saving and quitting");
    if (!game.finishRecording(error)) {
        std::cerr << "trelm: " << error << "\n";
        return 1;
    }
    return 0;
}

// Holds the data folder for the life of the process, so a second game cannot save over this one's
// progress; false, having said why, when another game holds it. A store in memory takes no lock.
bool holdDataFolder(const trelm::Options& options, bool inMemory, trelm::DataFolderLock& lock) {
    if (inMemory) return true;
    const std::filesystem::path folder =
        options.dataDir.empty() ? trelm::SettingsStore::defaultFolder() : std::filesystem::path(options.dataDir);
    if (folder.empty()) return true;
    std::string why;
    if (lock.take(folder, why) != trelm::DataFolderLock::Result::HeldElsewhere) return true;
    std::cerr << "trelm: the game is already running with the data folder " << folder.string()
              << "; close it first, or give another folder with --data-dir\n";
    return false;
}

}

int main(int argc, char** argv) {
    const trelm::ParseResult parsed = trelm::parseOptions(argc, argv);
    if (!parsed.error.empty()) {
        std::cerr << "trelm: " << parsed.error << "\n" << trelm::usage();
        return 2;
    }
    const trelm::Options& options = parsed.options;
    if (options.help) {
        std::cout << trelm::usage();
        return 0;
    }
    if (options.version) {
        std::cout << "trelm " << TRELM_VERSION << " (commit " << TRELM_COMMIT << ")\n";
        return 0;
    }
    if (!options.scenario.empty()) {
        trelm::Scenario scenario;
        std::string error;
        if (!trelm::Scenario::load(options.scenario, scenario, error)) {
            std::cout << error << std::endl;
            return 2;
        }
        trelm::DataFolderLock lock;
        if (!holdDataFolder(options, options.dataDir.empty(), lock)) return 1;
        return scenario.run(options);
    }
    trelm::RunMode mode = options.mode;
    if (mode == trelm::RunMode::Default) {
        std::string why;
        mode = trelm::displayAvailable(why) ? trelm::RunMode::Window : trelm::RunMode::Headless;
        // No engine yet: a message of the process goes straight to stderr.
        if (mode == trelm::RunMode::Headless)
            trelm::Log::toStderr(trelm::LogLevel::Info, "no display found: running headless (" + why + ")");
    }
    trelm::DataFolderLock lock;
    if (!holdDataFolder(options, options.autoplay && options.dataDir.empty(), lock)) return 1;
    if (options.autoplay) return trelm::runAutoplay(options, mode, std::cout);
    return play(options, mode);
}
