// Cost of one device buffer, which is also how long the audio thread holds the mixer lock.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/audio/AudioMixer.h"

namespace trelm {
namespace {

void BM_MixDeviceBuffer(benchmark::State& state) {
    const auto voices = static_cast<std::size_t>(state.range(0));
    AudioMixer mixer(voices);
    auto clip = AudioClip::loopTone(220.0f, 1.0f, 0.2f, Waveform::Saw);
    for (std::size_t i = 0; i < voices; ++i)
        mixer.play(clip, {.loop = true, .position = Vec3(float(i % 9) - 4.0f, 0.0f, -3.0f), .maxDistance = 100.0f});
    std::vector<float> out(AudioMixer::kDeviceBufferFrames * 2);
    for (auto _ : state) {
        mixer.mix(out.data(), AudioMixer::kDeviceBufferFrames);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * AudioMixer::kDeviceBufferFrames * state.range(0));
}
BENCHMARK(BM_MixDeviceBuffer)->Arg(1)->Arg(8)->Arg(32)->Arg(64);

// Game-thread side: a one-shot started and stopped while a full mixer is running.
void BM_PlayStopOnFullMixer(benchmark::State& state) {
    AudioMixer mixer(64);
    auto clip = AudioClip::click();
    for (int i = 0; i < 63; ++i) mixer.play(clip, {.loop = true});
    for (auto _ : state) {
        VoiceId id = mixer.playAt(clip, {1.0f, 0.0f, 0.0f});
        mixer.stop(id);
        mixer.advance(0.0);
    }
}
BENCHMARK(BM_PlayStopOnFullMixer);

void BM_GenerateNoiseBurstOneSecond(benchmark::State& state) {
    std::uint32_t seed = 1;
    for (auto _ : state) benchmark::DoNotOptimize(AudioClip::noiseBurst(1.0f, 1.0f, seed++));
}
BENCHMARK(BM_GenerateNoiseBurstOneSecond)->Unit(benchmark::kMillisecond);

}
}
