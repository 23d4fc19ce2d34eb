// What the music costs per second of audio: synthesising a theme (once per run, when its first
// scene loads) and mixing its looping voice on the audio thread (all the time it plays).
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/MusicScore.h"
#include "platform/audio/MusicSynth.h"
#include "scenes/MusicThemes.h"

namespace trelm {
namespace {

// Each iteration renders a whole theme; the counter gives the CPU per second of music.
void BM_SynthesiseTheme(benchmark::State& state) {
    const auto theme = static_cast<MusicTheme>(state.range(0));
    const ScoreResult read = parseScore(musicScoreText(theme), "theme");
    double seconds = 0;
    for (auto _ : state) {
        auto clip = renderScore(read.score, "theme");
        seconds += clip->seconds();
        benchmark::DoNotOptimize(clip);
    }
    state.counters["audio_s"] = seconds;
    state.counters["cpu_ms_per_audio_s"] =
        benchmark::Counter(seconds, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetLabel(theme == MusicTheme::Menu ? "menu" : "level");
}
BENCHMARK(BM_SynthesiseTheme)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One second of the level theme mixed in device buffers, beside 16 other looping sounds.
void BM_MixOneSecondWithMusic(benchmark::State& state) {
    AudioMixer mixer(64);
    Log log(false);
    mixer.play(musicClip(MusicTheme::Level, log), {.volume = 0.45f, .loop = true});
    const auto hum = AudioClip::loopTone(110.0f, 1.0f, 0.2f, Waveform::Saw);
    for (int i = 0; i < state.range(0); ++i) mixer.play(hum, {.loop = true, .position = Vec3(float(i), 0, -3)});
    std::vector<float> out(AudioMixer::kDeviceBufferFrames * 2);
    const int buffers = AudioMixer::kSampleRate / AudioMixer::kDeviceBufferFrames;
    for (auto _ : state)
        for (int b = 0; b < buffers; ++b) {
            mixer.mix(out.data(), AudioMixer::kDeviceBufferFrames);
            benchmark::DoNotOptimize(out.data());
        }
}
BENCHMARK(BM_MixOneSecondWithMusic)->Arg(0)->Arg(16)->Unit(benchmark::kMicrosecond);

}
}
