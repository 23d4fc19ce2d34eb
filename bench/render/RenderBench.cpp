// Frame cost of the GL backend offscreen, and how long a cold start takes to its first frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "CityScene.h"
#include "platform/core/Log.h"
#include "platform/render/gl/GlApi.h"
#include "platform/render/gl/OffscreenContext.h"

namespace trelm {
namespace {

// Each iteration ends in glFinish, which waits for the GPU, so the time covers the drawing itself
// and not just the issuing of commands. Context, renderer and city are declared in the order they
// depend on each other and are destroyed in reverse.
void cityFrame(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    std::string error;
    auto context = OffscreenContext::create(width, height, error);
    if (!context) {
        state.SkipWithError(("no offscreen context: " + error).c_str());
        return;
    }
    GlRenderer renderer(*context);
    if (!renderer.ready()) {
        state.SkipWithError(renderer.error().c_str());
        return;
    }
    CityScene city(renderer, width, height);
    // One finished frame before the loop keeps first-draw costs out of the timing.
    renderer.render(city.frame(), width, height);
    glFinish();
    double cpuMs = 0;
    for (auto _ : state) {
        renderer.render(city.frame(), width, height);
        glFinish();
        cpuMs += renderer.stats().cpuFrameMs;
    }
    // Draws, triangles and instances come from the last frame, which stands for all since the list
    // never changes; the CPU time is averaged over the iterations.
    const RenderStats& s = renderer.stats();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draws"] = s.drawCalls;
    state.counters["tris"] = static_cast<double>(s.triangles);
    state.counters["instances"] = s.meshInstances;
    state.counters["cpu_ms"] = cpuMs / static_cast<double>(state.iterations());
    state.SetLabel(context->rendererName());
}
// Wall time is used because CPU time can leave out the wait in glFinish. The fps rate is divided
// by the same clock.
BENCHMARK(cityFrame)->Args({1280, 720})->Args({640, 360})->Unit(benchmark::kMillisecond)->UseRealTime();

// Cold start: context, renderer, uploads (font atlas included) and the first finished frame.
void contextAndFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        std::string error;
        auto context = OffscreenContext::create(1280, 720, error);
        if (!context) {
            state.SkipWithError(("no offscreen context: " + error).c_str());
            return;
        }
        auto renderer = std::make_unique<GlRenderer>(*context);
        CityScene city(*renderer, 1280, 720);
        renderer->render(city.frame(), 1280, 720);
        glFinish();
        // Teardown is not part of a start, so it runs with the clock stopped, the renderer going
        // before the context it was built on. The city outlives both until the iteration ends,
        // which works because it holds only its list.
        state.PauseTiming();
        renderer.reset();
        context.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(contextAndFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}
}

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize removes the flags it knows, so whatever is left is a mistyped option and ends the
    // run with code 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
