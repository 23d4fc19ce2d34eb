/*
 * Runs whole scenes to check that sound sources and the audio service follow object lifetime and
 * game state. Each test loads objects, steps the engine by frames at 60 a second, and asks the
 * source or the mixer what is still playing.
 */
#include "support/World.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"

namespace trelm::test {
namespace {

using AudioGlue = World;

TEST_F(AudioGlue, SourcesFollowTheirObjectAndTheGlobalPauseHoldsEverything) {
    AudioSource* engineHum = nullptr;
    load([&](Scene& s) {
        auto& bus = s.create("Bus");
        engineHum = &bus.addComponent<AudioSource>();
        engineHum->clip = AudioClip::loopTone(110, 0.5f);
        engineHum->loop = true;
        engineHum->playOnAwake = true;
    });
    Audio& audio = engine.service<Audio>();
    // One second is twice the clip's length, so only looping can keep the source playing.
    frames(60);
    EXPECT_TRUE(engineHum->isPlaying());
    audio.setPaused(true);
    frames(10);
    EXPECT_TRUE(audio.paused());
    EXPECT_TRUE(engineHum->isPlaying());  // held, not stopped
    audio.setPaused(false);
    engineHum->gameObject().setActive(false);
    EXPECT_FALSE(engineHum->isPlaying());
    engineHum->gameObject().setActive(true);  // plays again on being switched on
    EXPECT_TRUE(engineHum->isPlaying());
}

TEST_F(AudioGlue, OneShotAtAPointOutlivesTheObjectThatStartedIt) {
    GameObject* jet = nullptr;
    load([&](Scene& s) { jet = &s.create("Jet"); });
    Audio& audio = engine.service<Audio>();
    audio.playClipAtPoint(AudioClip::noiseBurst(1.0f), jet->transform().position());
    engine.destroy(*jet);
    // The burst lasts one second: it must outlast its destroyed object at frame 30 and be over by
    // frame 70.
    frames(30);  // half a second
    EXPECT_EQ(audio.mixer().playingCount(), 1u);
    frames(40);
    EXPECT_EQ(audio.mixer().playingCount(), 0u);
}

TEST_F(AudioGlue, SuspendingForTheBackgroundKeepsTheVolumeAndTheGamesPause) {
    load([](Scene&) {});
    Audio& audio = engine.service<Audio>();
    audio.setVolume(0.4f);
    audio.setPaused(true);
    audio.setSuspended(true);
    // Suspending mutes the mixer's master volume, while the chosen 0.4 is kept and comes back
    // afterwards.
    EXPECT_FLOAT_EQ(audio.mixer().masterVolume(), 0.0f);
    audio.setSuspended(false);
    EXPECT_FLOAT_EQ(audio.mixer().masterVolume(), 0.4f);
    EXPECT_TRUE(audio.paused());  // the game's pause is its own business
}

TEST_F(AudioGlue, ANonLoopingSourceStopsWhenItsClipEnds) {
    AudioSource* horn = nullptr;
    load([&](Scene& s) { horn = &s.create("Horn").addComponent<AudioSource>(); });
    horn->clip = AudioClip::tone(440, 0.2f);
    horn->play();
    // The clip lasts 12 frames: 6 is halfway, 18 is past the end.
    frames(6);
    EXPECT_TRUE(horn->isPlaying());
    frames(12);
    EXPECT_FALSE(horn->isPlaying());
}

}
}
