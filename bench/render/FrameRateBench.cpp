// Frames per second of the real level drawn offscreen at 1280 x 720, with the 99th percentile of
// the frame time: levels 1 and 20 (twenty seconds in, so the fight is on, the bus kept alive) at
// the automatic, the default and the low quality. Each frame is timed from start to start, as a
// window would show them (the offscreen target keeps two frames in flight, as a swap does).
// Measured as a phone-sized machine would run it, on two cores of Mesa's software rasteriser:
//
//     LP_NUM_THREADS=2 taskset -c 0,1 build/test/bench/frame_rate_bench
//
// Options: --levels 1,20  --qualities auto,default,low  --frames N (600)  --size WxH  --passes
// --look DIR (writes each run's last frame there, as level20_auto.png and so on, for a look)
// (also time the passes apart: shadow, opaque, sky, blended, sprites, smoothing, UI; each then
// waits for the rasteriser, so those frames run slower and are timed on their own).
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "app/Game.h"
#include "combat/DamageManager.h"
#include "gameplay/TrelmPlay.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Renderer.h"
#include "platform/render/gl/GlBackend.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/store/StoreService.h"
#include "scenes/BuildList.h"
#include "state/StoredKeys.h"

namespace trelm {
namespace {

using Clock = std::chrono::steady_clock;

struct Quality {
    const char* name;
    int stored;
};
constexpr Quality kQualities[] = {{"auto", 3}, {"default", keys::QualityHigh}, {"low", keys::QualityLow}};

struct Args {
    std::vector<int> levels{1, 20};
    std::vector<Quality> qualities{std::begin(kQualities), std::end(kQualities)};
    int frames = 600;
    int width = 1280, height = 720;
    bool passes = false;
    std::string look;
};

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t k = std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())));
    return v[k];
}

// Hands a frame's cost to the automatic quality, where this build has one.
void report(Renderer& renderer, double seconds) {
    [&](auto& r) {
        if constexpr (requires { r.reportFrameTime(0.0); }) r.reportFrameTime(seconds);
    }(renderer);
}

std::string settled(const Renderer& renderer) {
    return [&](const auto& r) -> std::string {
        if constexpr (requires { r.quality().renderScale; }) {
            char buf[96];
            std::snprintf(buf, sizeof buf, "scale %.2f, shadow map %d, reach %.2f", static_cast<double>(r.quality().renderScale),
                          r.quality().shadowMapSize, static_cast<double>(r.quality().drawDistanceScale));
            return buf;
        } else {
            return "fixed";
        }
    }(renderer);
}

void passTimes(GlBackend& gl, int frames, Game& game) {
    [&](auto& renderer) {
        if constexpr (requires { renderer.setTimePasses(true); }) {
            using Stats = std::decay_t<decltype(renderer.stats())>;
            constexpr int n = Stats::PassCount;
            renderer.setTimePasses(true);
            double sum[n] = {};
            for (int i = 0; i < frames; ++i) {
                game.frame();
                for (int p = 0; p < n; ++p) sum[p] += renderer.stats().passMs[p];
            }
            renderer.setTimePasses(false);
            const char* names[] = {"shadow", "opaque", "sky", "blended", "sprites", "smoothing", "ui"};
            std::printf("    passes (ms a frame):");
            for (int p = 0; p < n; ++p) std::printf(" %s %.2f", names[p], sum[p] / frames);
            std::printf("\n");
        } else {
            std::printf("    passes: not timed apart in this build\n");
        }
    }(gl.renderer());
}

bool run(const Args& a, int level, const Quality& q) {
    // The whole game as it runs for a player (its stored settings, the UI, the house ads), the
    // store in memory.
    Options options;
    Game game(options, true);
    Engine& engine = game.engine();
    engine.log().setEcho(false);
    SettingsStore& store = engine.service<StoreService>().store();
    store.setInt(keys::Consent, keys::ConsentAccepted);
    store.setInt(keys::CurrentLevel, level);
    store.setInt(keys::GraphicsQuality.name, q.stored);
    // The fight builds up headless, then the drawing starts.
    game.start(scene::Gameplay);
    game.frame();
    TrelmPlay* play = TrelmPlay::trelmPlayScript(engine).get();
    if (!play) {
        std::printf("level %d: no level controller\n", level);
        return false;
    }
    play->StartLevel();
    play->mainPlayer->requireComponent<DamageManager>().HP = 1 << 30;
    for (int i = 0; i < 1200; ++i) game.frame();

    std::string error;
    if (!game.openDisplay(RunMode::Offscreen, error)) {
        std::printf("no offscreen GL here: %s\n", error.c_str());
        return false;
    }
    Renderer& renderer = engine.service<Renderer>();
    auto* backend = dynamic_cast<GlBackend*>(&renderer.backend());
    if (!backend) return false;
    GlBackend& gl = *backend;
    if ((a.width != gl.width() || a.height != gl.height()) && !gl.resize(a.width, a.height)) {
        std::printf("cannot draw at %dx%d\n", a.width, a.height);
        return false;
    }
    // Uploads and the first shadow maps, then (at auto) time for the governor to settle.
    const auto frame = [&] {
        const auto t0 = Clock::now();
        game.frame();
        const double s = std::chrono::duration<double>(Clock::now() - t0).count();
        report(renderer, s);
        return s;
    };
    // Every step down takes a two-second window, so twenty seconds reach the last of them.
    for (double t = 0; t < (q.stored == 3 ? 20.0 : 1.0);) t += frame();

    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(a.frames));
    const auto start = Clock::now();
    auto last = start;
    for (int i = 0; i < a.frames; ++i) {
        frame();
        const auto now = Clock::now();
        times.push_back(std::chrono::duration<double, std::milli>(now - last).count());
        last = now;
    }
    gl.finish();
    const double total = std::chrono::duration<double>(Clock::now() - start).count();
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    std::printf("level %2d %-7s  %6.1f fps  p99 %6.1f ms  median %5.1f ms  (%s; %u draws, %.0fk triangles; peak %.0f MB)\n",
                level, q.name, a.frames / total, percentile(times, 0.99), percentile(times, 0.5), settled(renderer).c_str(),
                gl.stats().drawCalls, static_cast<double>(gl.stats().triangles) / 1000.0, static_cast<double>(u.ru_maxrss) / 1024.0);
    std::fflush(stdout);
    if (!a.look.empty()) {
        const std::string file = a.look + "/level" + std::to_string(level) + "_" + q.name + ".png";
        if (!renderer.screenshot(file, error)) std::printf("    no picture: %s\n", error.c_str());
    }
    if (a.passes) passTimes(gl, std::max(30, a.frames / 10), game);
    return true;
}

std::vector<std::string> split(const char* text) {
    std::vector<std::string> out;
    std::string cur;
    for (const char* c = text;; ++c) {
        if (*c == ',' || *c == 0) {
            if (!cur.empty()) out.push_back(cur);
            cur.clear();
            if (*c == 0) break;
        } else {
            cur += *c;
        }
    }
    return out;
}

}
}

int main(int argc, char** argv) {
    trelm::Args a;
    for (int i = 1; i < argc; ++i) {
        const std::string opt = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (opt == "--passes") {
            a.passes = true;
        } else if (opt == "--look" && value) {
            a.look = value;
            ++i;
        } else if (opt == "--frames" && value) {
            a.frames = std::max(10, std::atoi(value));
            ++i;
        } else if (opt == "--size" && value && std::sscanf(value, "%dx%d", &a.width, &a.height) == 2) {
            ++i;
        } else if (opt == "--levels" && value) {
            a.levels.clear();
            for (const std::string& l : trelm::split(value)) a.levels.push_back(std::clamp(std::atoi(l.c_str()), 1, 20));
            ++i;
        } else if (opt == "--qualities" && value) {
            a.qualities.clear();
            for (const std::string& name : trelm::split(value))
                for (const trelm::Quality& q : trelm::kQualities)
                    if (name == q.name) a.qualities.push_back(q);
            ++i;
        } else {
            std::fprintf(stderr, "usage: %s [--levels 1,20] [--qualities auto,default,low] [--frames N] [--size WxH] [--passes] [--look DIR]\n",
                         argv[0]);
            return 2;
        }
    }
    std::printf("%dx%d, %d frames each, LP_NUM_THREADS=%s\n", a.width, a.height, a.frames,
                std::getenv("LP_NUM_THREADS") ? std::getenv("LP_NUM_THREADS") : "(all cores)");
    for (int level : a.levels)
        for (const trelm::Quality& q : a.qualities)
            if (!trelm::run(a, level, q)) return 1;
    return 0;
}
