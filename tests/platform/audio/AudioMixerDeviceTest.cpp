// Runs the mixer through real SDL drivers that need no sound card: "dummy" (paced, discards the
// output) and "disk" (writes the output to a file).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <thread>
#include <vector>
#include <unistd.h>

#include "SignalStats.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Log.h"

namespace trelm {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// SDL reads its driver choice from the environment when the audio subsystem starts.
class AudioMixerDeviceTest : public ::testing::Test {
protected:
    void TearDown() override {
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
    }
    static void useDriver(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }

    Log log{false};

    template <class Pred>
    static bool waitFor(Pred done, std::chrono::milliseconds limit) {
        auto end = Clock::now() + limit;
        while (!done()) {
            if (Clock::now() > end) return false;
            std::this_thread::sleep_for(5ms);
        }
        return true;
    }
};

TEST_F(AudioMixerDeviceTest, MissingDriverFallsBackToSilentTimekeeping) {
    useDriver("no-such-driver");
    AudioMixer mixer(64, log);
    EXPECT_FALSE(mixer.openDevice());
    EXPECT_FALSE(mixer.deviceOpen());
    EXPECT_EQ(log.count("no output device"), 1u);
    EXPECT_EQ(log.count(LogLevel::Warning), 1u);

    VoiceId id = mixer.play(AudioClip::tone(440.0f, 0.1f));
    mixer.advance(0.05);
    EXPECT_TRUE(mixer.playing(id));
    mixer.advance(0.06);
    EXPECT_FALSE(mixer.playing(id));
}

TEST_F(AudioMixerDeviceTest, DummyDevicePullsTheMixInRealTime) {
    useDriver("dummy");
    AudioMixer mixer(64, log);
    if (!mixer.openDevice()) GTEST_SKIP() << "SDL could not open its dummy audio driver";
    EXPECT_EQ(log.count("'dummy'"), 1u);

    VoiceId id = mixer.play(AudioClip::tone(440.0f, 0.1f));
    VoiceId loop = mixer.play(AudioClip::loopTone(220.0f, 0.05f), {.loop = true});
    // The device thread, not advance(), moves the voices on: game frames claiming 20 ms every 5 ms
    // would end the clip four times too early if advance() kept a second clock.
    auto start = Clock::now();
    EXPECT_TRUE(waitFor([&] { mixer.advance(0.02); return !mixer.playing(id); }, 3000ms));
    EXPECT_GE(Clock::now() - start, 50ms);
    EXPECT_TRUE(mixer.playing(loop));
    mixer.closeDevice();
    EXPECT_FALSE(mixer.deviceOpen());
    // Back on the silent stand-in, advance() keeps time again.
    mixer.stop(loop);
    mixer.advance(0.01);
    EXPECT_FALSE(mixer.playing(loop));
}

TEST_F(AudioMixerDeviceTest, DiskDriverWritesTheMixedTone) {
    auto file = std::filesystem::temp_directory_path() /
                ("trelm-audio-" + std::to_string(getpid()) + ".raw");
    std::filesystem::remove(file);
    useDriver("disk");
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);

    AudioMixer mixer(64, log);
    // Started before the device opens so the file has the tone from its first buffer.
    mixer.play(AudioClip::loopTone(440.0f, 0.5f, 0.5f), {.loop = true});
    if (!mixer.openDevice()) GTEST_SKIP() << "SDL could not open its disk audio driver; nothing to check";

    const std::uintmax_t wanted = AudioMixer::kSampleRate / 4 * 2 * sizeof(float);  // a quarter second
    bool written = waitFor(
        [&] { return std::filesystem::exists(file) && std::filesystem::file_size(file) >= wanted; }, 5000ms);
    mixer.closeDevice();
    ASSERT_TRUE(written) << "disk driver wrote too little";

    std::vector<float> data(std::filesystem::file_size(file) / sizeof(float));
    {
        std::ifstream in(file, std::ios::binary);
        in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size() * sizeof(float)));
    }
    std::filesystem::remove(file);
    ASSERT_GE(data.size(), wanted / sizeof(float));

    // Float stereo at the mixer's rate: the level and the pitch both come through unchanged.
    EXPECT_NEAR(test::peak(data, 2, 0), 0.5f, 0.01f);
    EXPECT_NEAR(test::peak(data, 2, 1), 0.5f, 0.01f);
    // SDL may write a silent buffer before the device is started; time the tone from where it begins.
    auto first = std::find_if(data.begin(), data.end(), [](float v) { return v != 0.0f; });
    std::span<const float> tone(first - (first - data.begin()) % 2, data.end());
    double seconds = double(tone.size() / 2) / AudioMixer::kSampleRate;
    ASSERT_GT(seconds, 0.2);
    EXPECT_NEAR(test::zeroCrossings(tone, 2, 0) / 2.0 / seconds, 440.0, 5.0);
}

// The game thread changes voices the whole time the device thread mixes them, as a busy level
// does; the ThreadSanitizer build runs this to catch a write the mixer's lock does not cover.
TEST_F(AudioMixerDeviceTest, GameThreadChangesWhileTheDeviceMixesLeaveTheMixerConsistent) {
    useDriver("dummy");
    AudioMixer mixer(16, log);
    if (!mixer.openDevice()) GTEST_SKIP() << "SDL could not open its dummy audio driver";
    auto shortTone = AudioClip::tone(660.0f, 0.02f);
    auto hum = AudioClip::loopTone(110.0f, 0.05f);
    std::vector<VoiceId> loops;
    const auto end = Clock::now() + 300ms;
    for (int i = 0; Clock::now() < end; ++i) {
        mixer.play(shortTone, {.owner = static_cast<std::uint64_t>(1 + i % 3)});
        VoiceId at = mixer.playAt(shortTone, {float(i % 7), 0, 2}, 0.5f);
        mixer.setPosition(at, {-float(i % 5), 1, 0});
        if (i % 10 == 0) loops.push_back(mixer.play(hum, {.loop = true}));
        if (!loops.empty()) mixer.setVolume(loops.back(), float(i % 4) * 0.25f);
        if (i % 7 == 0) mixer.stopOwner(1 + i % 3);
        if (i % 25 == 0 && !loops.empty()) {
            mixer.stop(loops.front());
            loops.erase(loops.begin());
        }
        mixer.setListener({0, 0, float(i % 3)}, {0, 0, -1}, {0, 1, 0});
        mixer.setMasterVolume(i % 2 ? 1.0f : 0.8f);
        mixer.setPaused(i % 50 == 49);
        mixer.advance(0.002);
        std::this_thread::sleep_for(1ms);
    }
    mixer.setPaused(false);
    EXPECT_TRUE(mixer.deviceOpen());
    EXPECT_LE(mixer.playingCount(), 16u);
    mixer.stopAll();
    for (VoiceId id : loops) EXPECT_FALSE(mixer.playing(id));
    EXPECT_TRUE(waitFor([&] { mixer.advance(0.01); return mixer.playingCount() == 0; }, 2000ms));
    mixer.closeDevice();
}

}
}
