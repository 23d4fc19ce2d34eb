// scene_cycle_memory: loads the main menu, the vehicle shop, the level select and the level over
// and over offscreen, drawing a few frames of each, and prints the resident memory after every
// cycle. Memory must be flat after the first cycle: a scene's uploads go with it.
//
//   scene_cycle_memory [--cycles N] [--frames F] [--max-growth-mib M]
//
// With --max-growth-mib it fails (status 1) when the memory after the last cycle is more than M
// MiB above the memory after the first; it exits 77 (skipped) where no offscreen context can be
// made, and under AddressSanitizer, whose quarantine keeps freed memory resident.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "app/Game.h"
#include "platform/core/Log.h"
#include "platform/store/StoreService.h"
#include "platform/core/ResidentMemory.h"
#include "state/StoredKeys.h"

#include "support/Sanitizers.h"

namespace {

constexpr int kSkipped = 77;

}

int main(int argc, char** argv) {
    long cycles = 40, frames = 5;
    double maxGrowth = -1;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--cycles" && hasValue) cycles = std::atol(argv[++i]);
        else if (a == "--frames" && hasValue) frames = std::atol(argv[++i]);
        else if (a == "--max-growth-mib" && hasValue) maxGrowth = std::atof(argv[++i]);
        else {
            std::cerr << "usage: scene_cycle_memory [--cycles N] [--frames F] [--max-growth-mib M]\n";
            return 2;
        }
    }
#if defined(TRELM_ASAN)
    if (maxGrowth >= 0) {
        std::cout << "skipped: AddressSanitizer keeps freed memory in quarantine\n";
        return kSkipped;
    }
#endif
    // Two rasteriser threads, as on a small CI machine.
    setenv("LP_NUM_THREADS", "2", 0);
    trelm::Options options;
    options.mode = trelm::RunMode::Offscreen;
    trelm::Game game(options, true);
    game.engine().log().setEcho(false);
    std::string error;
    if (!game.openDisplay(trelm::RunMode::Offscreen, error)) {
        std::cout << "skipped: no offscreen context here: " << error << "\n";
        return kSkipped;
    }
    trelm::SettingsStore& store = game.engine().service<trelm::StoreService>().store();
    store.setInt(trelm::keys::Consent, trelm::keys::ConsentAccepted);
    store.setInt(trelm::keys::CurrentLevel, 1);
    store.setInt(trelm::keys::LevelLock, 1);
    game.start(1);
    double first = 0, last = 0;
    for (long cycle = 1; cycle <= cycles; ++cycle) {
        for (int scene = 1; scene <= 4; ++scene) {
            game.engine().loadSceneNow(scene);
            for (long f = 0; f < frames; ++f) game.frame();
        }
        last = trelm::residentMiB();
        if (cycle == 1) first = last;
        std::cout << "cycle " << cycle << ": " << last << " MiB resident" << std::endl;
    }
    std::cout << "after the first cycle " << first << " MiB, after cycle " << cycles << " " << last << " MiB: "
              << (last - first) << " MiB more" << std::endl;
    if (maxGrowth >= 0 && last - first > maxGrowth) {
        std::cout << "FAILED: memory grew by more than " << maxGrowth << " MiB after the first cycle" << std::endl;
        return 1;
    }
    return 0;
}
