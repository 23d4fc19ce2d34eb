/*
 * Follows a scene's music through its fade-in, the music setting, the global pause and a change of
 * scene. scene() builds a looping theme beside a settings applier and runs one frame to start
 * them. Most checks ask the player for its state, while the scene change is judged by the sound
 * itself, mixed into a buffer and measured.
 */
#include "effects/MusicPlayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "effects/SettingsApplier.h"
#include "platform/audio/Audio.h"
#include "platform/store/StoreService.h"
#include "state/StoredKeys.h"
#include "support/World.h"

namespace trelm::test {
namespace {

class Music : public World {
protected:
    AudioMixer& mixer() { return engine.service<Audio>().mixer(); }
    // A scene with a looping theme on its "Music" object, and the settings applier.
    MusicPlayer& scene() {
        MusicPlayer* made = nullptr;
        load([&](Scene& s) {
            made = &s.create(std::string(SettingsApplier::kMusicObject)).addComponent<MusicPlayer>();
            made->theme = AudioClip::loopTone(220, 2);
            made->volume = 0.5f;
            made->fadeInSeconds = 1;
            s.create("Settings").addComponent<SettingsApplier>();
        });
        frames(1);
        return *made;
    }
};

TEST_F(Music, FadesInToItsVolumeAndKeepsLooping) {
    MusicPlayer& music = scene();
    EXPECT_TRUE(music.playing());
    EXPECT_LT(music.level(), 0.05f);
    // Half a second at 60 frames a second: half of the one-second fade towards 0.5 gives 0.25.
    frames(30);
    EXPECT_NEAR(music.level(), 0.25f, 0.03f) << "half way in after half the fade";
    frames(60 * 5);
    EXPECT_FLOAT_EQ(music.level(), 0.5f);
    EXPECT_TRUE(music.playing()) << "a two-second theme still plays after five";
}

TEST_F(Music, TheMusicSettingSilencesItAtOnceAndBringsItBack) {
    // Written before the scene is built, so the theme is already barred when it would first start.
    engine.service<StoreService>().store().setInt(keys::MusicOn.name, 0);
    MusicPlayer& music = scene();
    EXPECT_FALSE(music.playing()) << "no note when the scene starts with music off";
    EXPECT_EQ(mixer().playingCount(), 0u);
    engine.service<StoreService>().store().setInt(keys::MusicOn.name, 1);
    // Storing the setting does not reach a running player by itself; this call carries it over,
    // with no frame needed.
    SettingsApplier::applyMusic(engine);
    EXPECT_TRUE(music.playing());
    engine.service<StoreService>().store().setInt(keys::MusicOn.name, 0);
    SettingsApplier::applyMusic(engine);
    EXPECT_FALSE(music.playing());
    EXPECT_EQ(mixer().playingCount(), 0u);
}

TEST_F(Music, TheGlobalPauseHoldsItAndReleasingItGoesOn) {
    MusicPlayer& music = scene();
    engine.service<Audio>().setPaused(true);
    frames(10);
    EXPECT_TRUE(music.playing()) << "held, not stopped";
    EXPECT_TRUE(engine.service<Audio>().paused());
    engine.service<Audio>().setPaused(false);
    frames(1);
    EXPECT_TRUE(music.playing());
}

// The theme of a scene that goes keeps sounding, fading, while the next scene comes in.
TEST_F(Music, TheThemeFadesOutAcrossASceneChange) {
    scene();
    frames(120);
    // Mixing also moves the sound on, so each call uses up the time it measures. The buffer holds
    // two samples per frame, one for each channel.
    const auto rms = [this](double seconds) {
        const int n = static_cast<int>(seconds * AudioMixer::kSampleRate);
        std::vector<float> out(static_cast<std::size_t>(n) * 2);
        mixer().mix(out.data(), n);
        double sum = 0;
        for (float v : out) sum += double(v) * v;
        return std::sqrt(sum / static_cast<double>(out.size()));
    };
    const double before = rms(0.1);
    ASSERT_GT(before, 0.01);
    load([](Scene& s) { s.create("Empty"); });
    const double early = rms(0.1);
    // The result is dropped; the call just skips ahead. The late sample covers 0.9 to 1.0 s after
    // the change, and the final one 1.5 to 1.6 s.
    rms(0.8);
    const double late = rms(0.1);
    EXPECT_GT(early, before * 0.6) << "no cut at the change";
    EXPECT_LT(late, early * 0.5);
    EXPECT_GT(late, 0.0);
    rms(0.5);
    EXPECT_LT(rms(0.1), 1e-6) << "silent once the fade is over";
}

}
}
