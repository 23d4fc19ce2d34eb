// A whole game frame through the engine, the render model and the GL backend: a 10 x 10 block
// city (about 400 buildings) with 30 vehicles, drawn offscreen.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include <sys/resource.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/gl/GlBackend.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/render/Light.h"
#include "platform/render/Renderer.h"
#include "scenes/ModelSpawner.h"
#include "scenes/models/ModelKit.h"

namespace trelm {
namespace {

bool g_streetLevel = false;
std::vector<GameObject*> g_vehicles;
GameObject* g_camera = nullptr;

// CPU time of the whole process so far, every thread counted.
double processCpuMs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    const auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; };
    return ms(u.ru_utime) + ms(u.ru_stime);
}

void buildCity(Scene& s) {
    ModelSpawner spawner;
    spawner.spawnCity(s, ModelKit::cityLayout(42, 10, 10));
    g_vehicles.clear();
    for (int i = 0; i < 30; ++i) {
        Model m = i % 3 == 0 ? ModelKit::bus() : i % 3 == 1 ? ModelKit::enemyCar() : ModelKit::trafficCar(TrafficCarVariant::Sedan, ModelKit::trafficColors()[static_cast<std::size_t>(i) % ModelKit::trafficColors().size()]);
        GameObject& v = spawner.spawn(s, m);
        v.transform().setPosition({3.0f + static_cast<float>(i % 2) * -6.0f, 0, -140.0f + static_cast<float>(i) * 9.0f});
        g_vehicles.push_back(&v);
    }
    // An afternoon sun, high enough that buildings shade the street without hiding it all.
    GameObject& sun = s.create("Sun");
    sun.transform().setEulerAngles({50, -35, 0});
    sun.addComponent<Light>();
    s.engine().service<Renderer>().skybox = std::make_shared<Material>("Sky");
    GameObject& cam = s.create("Camera");
    g_camera = &cam;
    // Either the player's view (behind and above a bus on the street) or an overview of it all.
    cam.transform().setPosition(g_streetLevel ? Vec3(6, 7.5f, -42) : Vec3(0, 40, -200));
    cam.transform().lookAt(g_streetLevel ? Vec3(1, 4, -6) : Vec3(0));
    // On the street the view ends in fog at 300 m, as a phone-sized game would have it.
    cam.addComponent<Camera>().farClip = g_streetLevel ? 300 : 800;
    if (g_streetLevel) s.engine().service<Renderer>().fog = {FogMode::Linear, {0.8f, 0.88f, 0.96f, 1}, 150, 300, 0};
}

// Draws the city's first frame offscreen at w x h; nullptr (and the benchmark skipped) without EGL.
GlBackend* firstFrame(Engine& engine, benchmark::State& state, int w, int h) {
    std::string error;
    auto backend = GlBackend::offscreen(w, h, error);
    if (!backend) {
        state.SkipWithError(error.c_str());
        return nullptr;
    }
    GlBackend* gl = backend.get();
    engine.service<Renderer>().setBackend(std::move(backend));
    engine.setBuildList({{"City", buildCity}});
    engine.loadSceneNow(0);
    engine.runFrame(1.0 / 60);
    benchmark::DoNotOptimize(gl->pixels().size());
    return gl;
}

// The qualities measured: the default, the low one, the default with one feature off, and with
// both off (the picture as it was before shadows and smoothing).
RenderQuality quality(std::int64_t n) {
    RenderQuality q = Renderer::defaultQuality;
    if (n == 1) q = Renderer::lowQuality;
    if (n == 2 || n == 4) q.antialiasing = false;
    if (n == 3 || n == 4) q.shadows = false;
    return q;
}

void BM_CityFrame(benchmark::State& state) {
    g_streetLevel = state.range(2) != 0;
    Engine engine;
    engine.log().setEcho(false);
    engine.service<Renderer>().setQuality(quality(state.range(3)));
    if (state.range(5) != 0) engine.service<Renderer>().shadows.mapSize = static_cast<int>(state.range(5));
    GlBackend* found = firstFrame(engine, state, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!found) return;
    GlBackend& gl = *found;
    if (state.range(4) != 0) gl.renderer().setAntialiasingMethod(static_cast<Antialiasing>(state.range(4)));
    const double cpuBefore = processCpuMs();
    for (auto _ : state) {
        engine.runFrame(1.0 / 60);
        gl.finish();  // the frame counts once it is drawn, not once it is queued
    }
    // The work of every thread, the rasteriser's included: on a shared machine wall time swings
    // with the other loads, this much less.
    state.counters["cpu_all_ms"] = (processCpuMs() - cpuBefore) / static_cast<double>(state.iterations());
    const RenderStats& st = engine.service<Renderer>().stats();
    state.counters["draw_calls"] = st.drawCalls;
    state.counters["shadow_draws"] = st.shadowDrawCalls;
    state.counters["triangles"] = static_cast<double>(st.triangles);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
// Arguments: width, height, street level (1) or overview (0), quality (0 default, 1 low, 2 without
// smoothing, 3 without shadows, 4 without either), how edges are smoothed (0 as the renderer
// chose, 1 multisampled, 2 post pass), shadow map texels a side (0 the renderer's).
BENCHMARK(BM_CityFrame)
    ->Args({1280, 720, 1, 0, 0, 0})
    ->Args({1280, 720, 1, 4, 0, 0})
    ->Args({1280, 720, 1, 1, 0, 0})
    ->Args({1280, 720, 1, 2, 0, 0})
    ->Args({1280, 720, 1, 2, 0, 1024})
    ->Args({1280, 720, 1, 3, 1, 0})
    ->Args({1280, 720, 1, 3, 2, 0})
    ->Args({640, 360, 1, 0, 0, 0})
    ->Args({640, 360, 1, 1, 0, 0})
    ->Args({1280, 720, 0, 0, 0, 0})
    ->Args({640, 360, 0, 0, 0, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

// The street view in play: the camera drives down the street at 12 m/s and the 30 vehicles drive
// at 10 m/s, so every frame has moving shadow casters and the kept map of the still ones is drawn
// again whenever the camera has gone past its margin.
void BM_CityFrameInTraffic(benchmark::State& state) {
    g_streetLevel = true;
    Engine engine;
    engine.log().setEcho(false);
    engine.service<Renderer>().setQuality(quality(state.range(2)));
    if (state.range(3) != 0) engine.service<Renderer>().shadows.mapSize = static_cast<int>(state.range(3));
    GlBackend* found = firstFrame(engine, state, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!found) return;
    GlBackend& gl = *found;
    const float dt = 1.0f / 60;
    const double cpuBefore = processCpuMs();
    for (auto _ : state) {
        for (GameObject* v : g_vehicles) {
            Vec3 p = v->transform().position() + Vec3(0, 0, 10 * dt);
            if (p.z > 140) p.z -= 280;
            v->transform().setPosition(p);
        }
        Vec3 eye = g_camera->transform().position() + Vec3(0, 0, 12 * dt);
        if (eye.z > 100) eye.z -= 200;
        g_camera->transform().setPosition(eye);
        engine.runFrame(dt);
        gl.finish();
    }
    state.counters["cpu_all_ms"] = (processCpuMs() - cpuBefore) / static_cast<double>(state.iterations());
    const RenderStats& st = engine.service<Renderer>().stats();
    state.counters["draw_calls"] = st.drawCalls;
    state.counters["shadow_draws"] = st.shadowDrawCalls;
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
// Arguments: width, height, quality and shadow map size as above.
BENCHMARK(BM_CityFrameInTraffic)
    ->Args({1280, 720, 0, 0})
    ->Args({1280, 720, 0, 1024})
    ->Args({1280, 720, 1, 0})
    ->Args({1280, 720, 4, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

// Launch to first drawn frame: context, renderer, the city's meshes and the first frame.
void BM_StartUpToFirstFrame(benchmark::State& state) {
    g_streetLevel = true;
    for (auto _ : state) {
        Engine engine;
        engine.log().setEcho(false);
        if (!firstFrame(engine, state, 1280, 720)) return;
    }
}
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

}
}

BENCHMARK_MAIN();
