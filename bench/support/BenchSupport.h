#pragma once
// What the benchmarks share: a scratch folder that goes away with them, and the timing of a layer
// against the raw library it wraps, stepped back to back.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace trelm::bench {

// A fresh folder on the temp volume (TMPDIR picks the disk), removed with everything in it when
// the benchmark ends. Its name starts with `prefix`.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& prefix = "trelm-bench") {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Steps `raw` then `layer` in every iteration and reports the layer's time (the benchmark must use
// manual time), with both means in microseconds and their ratio as counters. Stepping both in
// one loop keeps the ratio steady on a shared machine.
template <class Raw, class Layer>
void layerOverRaw(benchmark::State& state, Raw& raw, Layer& layer) {
    using Clock = std::chrono::steady_clock;
    double layerSeconds = 0, rawSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        raw.step();
        const auto t1 = Clock::now();
        layer.step();
        const auto t2 = Clock::now();
        rawSeconds += std::chrono::duration<double>(t1 - t0).count();
        const double l = std::chrono::duration<double>(t2 - t1).count();
        layerSeconds += l;
        state.SetIterationTime(l);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["raw_us"] = benchmark::Counter(rawSeconds / n * 1e6);
    state.counters["layer_us"] = benchmark::Counter(layerSeconds / n * 1e6);
    state.counters["ratio"] = benchmark::Counter(layerSeconds / rawSeconds);
}

}
