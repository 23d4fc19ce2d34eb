// trelm: drive a bus through the city, fly it, turn it into a robot.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <iostream>
#include <thread>

#include "app/Game.h"
#include "app/Options.h"
#include "app/Scenario.h"
#include "app/SdlWindow.h"
#include "platform/core/Log.h"

namespace {

volatile std::sig_atomic_t g_stop = 0;
void onSignal(int) { g_stop = 1; }

// Plays in a window or headless. Headless keeps the fixed frame time and is paced to real time
// unless a frame count was given (then it runs flat out, for tests and measurements); the
// window measures real frame time and waits while it has no focus.
int play(const trelm::Options& options, trelm::RunMode mode) {
    trelm::Game game(options, false);
    std::string error;
    if (!game.openDisplay(mode, error)) {
        std::cerr << "trelm: " << error << "\n";
        return 1;
    }
    game.start();
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    const bool windowed = game.window() != nullptr;
    const bool paced = !options.frames && !windowed;
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    auto next = last;
    for (long frame = 0; !g_stop && !game.finished(); ++frame) {
        if (options.frames && frame >= *options.frames) break;
        if (windowed) {
            if (!game.window()->focused()) {
                SDL_WaitEventTimeout(nullptr, 100);
                game.frame(0);  // events only; time stands still while away
                last = Clock::now();
                continue;
            }
            const auto now = Clock::now();
            // A stall (a dragged window) must not arrive as one huge step.
            const double dt = std::clamp(std::chrono::duration<double>(now - last).count(), 0.0, 0.1);
            last = now;
            game.frame(options.frameTimeSet ? options.frameTime : dt);
        } else {
            game.frame();
            if (paced) {
                next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(options.frameTime));
                std::this_thread::sleep_until(next);
            }
        }
    }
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
        mode = trelm::displayAvailable() ? trelm::RunMode::Window : trelm::RunMode::Headless;
        // No engine yet: a message of the process goes straight to stderr.
        if (mode == trelm::RunMode::Headless)
            trelm::Log::toStderr(trelm::LogLevel::Info, "no display found: running headless");
    }
    return play(options, mode);
}
