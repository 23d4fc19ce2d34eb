// trelm: drive a bus through the city, fly it, turn it into a robot.
#include <chrono>
#include <csignal>
#include <iostream>
#include <thread>

#include "app/Game.h"
#include "app/Options.h"
#include "app/Scenario.h"
#include "platform/core/Log.h"

namespace {

volatile std::sig_atomic_t g_stop = 0;
void onSignal(int) { g_stop = 1; }

// Headless play: the same frame loop at a fixed frame time, paced to real time unless a frame
// count was given (then it runs as fast as it can, for tests and measurements).
int runHeadless(const trelm::Options& options) {
    trelm::Game game(options, false);
    game.start();
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    const bool paced = !options.frames;
    auto next = std::chrono::steady_clock::now();
    for (long frame = 0; !g_stop && !game.engine().quitRequested(); ++frame) {
        if (options.frames && frame >= *options.frames) break;
        game.frame();
        if (paced) {
            next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::duration<double>(options.frameTime));
            std::this_thread::sleep_until(next);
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
    if (options.mode == trelm::RunMode::Window || options.mode == trelm::RunMode::Offscreen) {
        std::cerr << "trelm: this build has no renderer yet; use --headless\n";
        return 2;
    }
    if (options.mode == trelm::RunMode::Default)
        trelm::Log::info("no renderer in this build yet: running headless");
    return runHeadless(options);
}
