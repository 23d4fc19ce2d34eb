// trelm: drive a bus through the city, fly it, turn it into a robot.
#include <SDL.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include "app/FramePacer.h"
#include "app/Game.h"
#include "app/Options.h"
#include "app/Scenario.h"
#include "app/SdlWindow.h"
#include "platform/core/Log.h"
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
    trelm::Game game(options, false);
    std::string error;
    if (!game.openDisplay(mode, error)) {
        std::cerr << "trelm: " << error << "\n";
        return 1;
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
    return 0;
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
        std::cout << "trelm " << TRELM_VERSION << "\n";
        return 0;
    }
    if (!options.scenario.empty()) {
        trelm::Scenario scenario;
        std::string error;
        if (!trelm::Scenario::load(options.scenario, scenario, error)) {
            std::cout << error << std::endl;
            return 2;
        }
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
    return play(options, mode);
}
