#include "app/AutoplayRun.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <memory>
#include <thread>

#include "app/Game.h"
#include "app/LoadCensus.h"
#include "bot/Autoplay.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Log.h"
#include "platform/render/Gui.h"
#include "platform/store/StoreService.h"
#include "state/ContentFile.h"
#include "state/ContentService.h"
#include "state/StoredKeys.h"
#include "platform/core/ResidentMemory.h"

namespace trelm {
namespace {

constexpr double kMaxGrowthMiB = 1.0;
constexpr long kCensusFrame = 2;

// The bot's current goal in a line of small text at the bottom right, where no button sits. It
// joins the frame beside the renderer, after the renderer has emptied last frame's labels.
class GoalLabel : public EngineSystem {
public:
    explicit GoalLabel(const bot::Autoplay& bot) : bot_(bot) {}
    SystemPlace place() const override { return SystemPlace::Renderer; }
    void beginDraw(Engine& engine) override {
        const float w = static_cast<float>(Gui::screenWidth(engine)), h = static_cast<float>(Gui::screenHeight(engine));
        GuiStyle style;
        style.alignment = GuiAnchor::UpperRight;
        style.fontSize = std::max(12.0f, h / 40.0f);
        style.color = {1, 1, 0.45f, 1};
        const float line = std::ceil(style.fontSize * 1.3f);
        Gui::label(engine, {w * 0.35f, h - line - 6, w * 0.65f - 10, line}, "bot: " + bot_.goal(), style);
    }

private:
    const bot::Autoplay& bot_;
};


}

int runAutoplay(const Options& options, RunMode mode, std::ostream& out) {
    std::unique_ptr<Game> made;
    try {
        made = std::make_unique<Game>(options, options.dataDir.empty());
    } catch (const ContentFileError& e) {
        std::cerr << "trelm: the game's data is not sound: " << e.what() << "\n";
        return 1;
    }
    Game& game = *made;
    Engine& engine = game.engine();
    const int levels = static_cast<int>(engine.service<ContentService>().content().levels.size());
    const int first = options.autoplayFirst;
    const int last = options.autoplayLast == 0 ? levels : options.autoplayLast;
    if (last > levels) {
        std::cerr << "trelm: --levels asks for level " << last << ", and the game has " << levels << "\n";
        return 2;
    }
    std::string error;
    if (!game.openDisplay(mode, error)) {
        std::cerr << "trelm: " << error << "\n";
        return 1;
    }
    if (!options.record.empty()) {
        // One play-through recorded: a replay starts from the install the first run starts on.
        if (options.autoplayRepeat > 1) {
            std::cerr << "trelm: --record records one play-through, not --repeat " << options.autoplayRepeat << "\n";
            return 2;
        }
        if (!game.record(options.record, "", error)) {
            std::cerr << "trelm: " << error << "\n";
            return 2;
        }
    }
    const bool windowed = game.window() != nullptr;
    // The log's lines are the game's; the bot's report is the one a person reads.
    engine.log().setEcho(windowed);
    SettingsStore& store = engine.service<StoreService>().store();
    if (first > 1) {
        // A later first level is opened as if the ones before had been played.
        store.setInt(keys::LevelLock, first);
    }
    int status = 0;
    LoadWatch loads;
    double firstMiB = 0, lastMiB = 0;
    using Clock = std::chrono::steady_clock;
    for (int run = 1; run <= options.autoplayRepeat; ++run) {
        if (run > 1) {
            // A fresh install for each run: the store in memory emptied, the first scene again.
            if (options.dataDir.empty()) store.clear();
            if (first > 1) store.setInt(keys::LevelLock, first);
            // The same seed each run, so every run plays the same game and its loads must match.
            engine.random().setSeed(options.seed);
        }
        game.start(0);
        int wins = 0, played = 0;
        bot::Autoplay bot(engine, first, last, [&](const bot::LevelResult& r) {
            ++played;
            wins += r.won ? 1 : 0;
            out << (options.autoplayRepeat > 1 ? "run " + std::to_string(run) + " " : std::string())
                << bot::Autoplay::line(r, store.getInt(keys::Coins)) << std::endl;
        });
        GoalLabel label(bot);
        if (windowed) engine.addSystem(label);
        const auto started = Clock::now();
        long frames = 0;
        int scene = -1, level = 0;
        long sceneFrames = 0;
        bool firstScene = true;
        auto next = Clock::now();
        while (!bot.finished() && !game.finished()) {
            if (options.frames && frames >= *options.frames) break;
            bot.step();
            game.frame();
            ++frames;
            if (windowed) {
                next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(game.frameTime()));
                std::this_thread::sleep_until(next);
            }
            if (engine.activeSceneIndex() != scene) {
                scene = engine.activeSceneIndex();
                level = store.getInt(keys::CurrentLevel);
                sceneFrames = 0;
            }
            // Counted on each scene's second frame: its start-up has run, and the routines of the
            // scene before, ended by the load, have been cleared by one pass of the runner.
            // Not the run's first scene: what rings on into it is the last run's finale.
            ++sceneFrames;
            if (engine.activeSceneIndex() != 0) firstScene = false;
            if (options.autoplayRepeat > 1 && !firstScene && sceneFrames == kCensusFrame) {
                const Census now = Census::of(engine);
                const LoadWatch::Key key{scene, level};
                const LoadWatch::Verdict v = loads.note(run, key, now);
                if (v == LoadWatch::Verdict::Fewer || v == LoadWatch::Verdict::MoreOnce || v == LoadWatch::Verdict::Leak) {
                    out << "run " << run << ": scene " << scene << (level ? " level " + std::to_string(level) : std::string())
                        << " held " << now.describe() << "; in the first run it held " << loads.baseline(key)->describe()
                        << (v == LoadWatch::Verdict::Leak ? ": more in two runs in a row, a leak"
                            : v == LoadWatch::Verdict::MoreOnce ? ": more once, not yet a leak" : ": fewer") << std::endl;
                    if (v == LoadWatch::Verdict::Leak) status = 1;
                }
            }
        }
        if (windowed) engine.removeSystem(label);
        const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
        const double mib = residentMiB();
        if (run == 1) firstMiB = mib;
        lastMiB = mib;
        out << (options.autoplayRepeat > 1 ? "run " + std::to_string(run) + ": " : std::string()) << wins << " of "
            << (last - first + 1) << " levels won, " << frames << " frames in " << seconds << " s ("
            << static_cast<long>(frames / (seconds > 0 ? seconds : 1)) << " a second), " << mib << " MiB resident" << std::endl;
        if (!bot.allWon() || played < last - first + 1) status = 1;
        if (run > 1 && mib - firstMiB > kMaxGrowthMiB) {
            out << "run " << run << ": memory grew " << (mib - firstMiB) << " MiB since the first run (more than "
                << kMaxGrowthMiB << ")" << std::endl;
            status = 1;
        }
    }
    if (!game.finishRecording(error)) {
        std::cerr << "trelm: " << error << "\n";
        status = 1;
    }
    if (options.autoplayRepeat > 1) {
        out << loads.checked() << " scene loads after the first run checked against it, " << loads.differing()
            << " of them differing (printed above); memory after the last run " << lastMiB - firstMiB
            << " MiB above the first run's" << std::endl;
    }
    return status;
}

}
