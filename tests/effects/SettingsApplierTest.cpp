/*
 * Checks that the settings applier carries stored values into the engine's services and into scene
 * objects when a scene starts. A test writes to the store, calls start() to load the scene and run
 * one frame, then reads volume, render quality, mouse axis, consent and the enabled state of the
 * music and the readout. The engine and its store outlive each scene, so later starts in a loop
 * also show that an earlier setting is replaced.
 */
#include "effects/SettingsApplier.h"

#include <gtest/gtest.h>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "support/World.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/services/Analytics.h"
#include "platform/store/StoreService.h"
#include "state/StoredKeys.h"

namespace trelm::test {
namespace {

// Stands in for the frame-rate readout, which the applier knows by its script name only.
class FakeReadout : public Script<FakeReadout> {
public:
    // Must match the name the applier looks for, or it would not find this script.
    static constexpr const char* kTypeName = "fpsDisplay";
};

class Applied : public World {
protected:
    SettingsStore& store() { return engine.service<StoreService>().store(); }
    // Loads a scene with music, a readout and the applier, and runs its first frame.
    void start() {
        // Assigns source and readout anew on every call; pointers from an earlier start() refer to
        // a scene that has been replaced.
        load([this](Scene& s) {
            GameObject& music = s.create("Music");
            source = &music.addComponent<AudioSource>();
            source->clip = AudioClip::tone(440, 1);
            source->loop = true;
            // The music would start by itself, so silence later on is the applier's doing.
            source->playOnAwake = true;
            readout = &s.create("Corner").addComponent<FakeReadout>();
            s.create("Settings").addComponent<SettingsApplier>();
        });
        frames(1);
    }
    // The axis measures movement between two latches: the first fixes the pointer at 100, the
    // second sees it moved by `pixels`. At the default sensitivity, 10 pixels give 1.0.
    float mouseX(float pixels) {
        Input& in = engine.service<Input>();
        in.setPointerPosition({100, 100});
        in.latch();
        in.setPointerPosition({100 + pixels, 100});
        in.latch();
        return in.getAxis("Mouse X");
    }

    AudioSource* source = nullptr;
    FakeReadout* readout = nullptr;
};

TEST_F(Applied, AFreshInstallStartsWithTheDefaults) {
    start();
    EXPECT_FLOAT_EQ(engine.service<Audio>().volume(), 1.0f);
    EXPECT_TRUE(source->enabled());
    EXPECT_TRUE(source->isPlaying());
    const RenderQuality q = engine.service<Renderer>().quality();
    EXPECT_TRUE(q.shadows);
    EXPECT_TRUE(q.antialiasing);
    EXPECT_FLOAT_EQ(q.drawDistanceScale, 1.0f);
    EXPECT_FALSE(readout->enabled()) << "the frame rate is off until asked for";
    EXPECT_NEAR(mouseX(10), 1.0f, 1e-5f);
    EXPECT_FALSE(engine.service<Analytics>().consent());
    // Reading the settings writes none of them.
    EXPECT_EQ(store().getInt(keys::MusicOn.name, -1), -1);
    // The -1 is the fallback given here for a missing key, so getting it back proves that nothing
    // was stored.
    EXPECT_EQ(store().getInt(keys::GraphicsQuality.name, -1), -1);
}

TEST_F(Applied, StoredSettingsTakeEffectWhenTheSceneStarts) {
    // All of these are written before start(), because the applier takes them up in the scene's
    // first frame.
    store().setFloat(keys::SoundVolume, 0.3f);
    store().setInt(keys::MusicOn.name, 0);
    store().setInt(keys::GraphicsQuality.name, keys::QualityLow);
    store().setFloat(keys::ControlSensitivity.name, 2.0f);
    store().setInt(keys::ShowFrameRate.name, 1);
    store().setInt(keys::Consent, keys::ConsentAccepted);
    start();
    EXPECT_FLOAT_EQ(engine.service<Audio>().volume(), 0.3f);
    EXPECT_FALSE(source->enabled());
    EXPECT_FALSE(source->isPlaying());
    const RenderQuality q = engine.service<Renderer>().quality();
    EXPECT_FALSE(q.shadows);
    EXPECT_FALSE(q.antialiasing);
    // Only the direction is checked, so the low preset's exact numbers can be tuned without
    // touching this test.
    EXPECT_LT(q.drawDistanceScale, 1.0f);
    EXPECT_LT(q.particleAmount, 1.0f);
    EXPECT_TRUE(readout->enabled());
    EXPECT_NEAR(mouseX(10), 2.0f, 1e-5f);
    EXPECT_TRUE(engine.service<Analytics>().consent());
}

TEST_F(Applied, HandEditedValuesAreHeldToTheirRanges) {
    // The first five fields are what is stored, the others what must result. In the first row
    // everything is too high: sensitivity 50 is held to 2, volume 4 to 1, and music 9 counts as
    // on. In the second everything is negative: sensitivity ends at 0.25, volume at 0, and both
    // switches are off. The last row is within range and passes unchanged.
    const struct {
        int quality;
        float sensitivity, volume;
        int music, frameRate;
        bool shadows, antialiasing;
        float axis, audio;
        bool musicOn, readoutOn;
    } cases[] = {
        {7, 50.0f, 4.0f, 9, 3, true, true, 2.0f, 1.0f, true, true},
        {-3, -1.0f, -2.0f, -1, -5, false, false, 0.25f, 0.0f, false, false},
        {keys::QualityMedium, 0.5f, 0.5f, 1, 0, true, false, 0.5f, 0.5f, true, false},
    };
    for (const auto& c : cases) {
        store().setInt(keys::GraphicsQuality.name, c.quality);
        store().setFloat(keys::ControlSensitivity.name, c.sensitivity);
        store().setFloat(keys::SoundVolume, c.volume);
        store().setInt(keys::MusicOn.name, c.music);
        store().setInt(keys::ShowFrameRate.name, c.frameRate);
        start();
        const RenderQuality q = engine.service<Renderer>().quality();
        EXPECT_EQ(q.shadows, c.shadows) << c.quality;
        EXPECT_EQ(q.antialiasing, c.antialiasing) << c.quality;
        // The expected axis is 10 pixels times the applier's own factor times the held
        // sensitivity, so the test follows a change of that factor.
        EXPECT_NEAR(mouseX(10), 10 * SettingsApplier::kMouseAxisPerPixel * c.axis, 1e-5f) << c.sensitivity;
        EXPECT_FLOAT_EQ(engine.service<Audio>().volume(), c.audio) << c.volume;
        EXPECT_EQ(source->enabled(), c.musicOn) << c.music;
        EXPECT_EQ(readout->enabled(), c.readoutOn) << c.frameRate;
    }
}

TEST_F(Applied, ConsentFollowsTheStoredAnswer) {
    // The order matters: a declined answer comes right after an accepted one, so consent must be
    // withdrawn and not merely left ungranted. An unknown answer, 7, counts as no consent.
    for (const auto& [stored, granted] : {std::pair{0, false}, {keys::ConsentAccepted, true},
                                          {keys::ConsentDeclined, false}, {7, false}}) {
        store().setInt(keys::Consent, stored);
        start();
        EXPECT_EQ(engine.service<Analytics>().consent(), granted) << stored;
    }
}

TEST_F(Applied, ApplyByNamePutsAChangedStoreIntoEffect) {
    start();
    store().setInt(keys::GraphicsQuality.name, keys::QualityLow);
    store().setInt(keys::MusicOn.name, 0);
    // Held as the base type, so the call below goes by method name, as a caller that does not know
    // the class would make it.
    ScriptBase& applier = *engine.findObjectOfType<SettingsApplier>();
    // No scene is loaded in between, so the changes checked below come from this call alone.
    applier.call("Apply", {});
    EXPECT_FALSE(engine.service<Renderer>().quality().shadows);
    EXPECT_FALSE(source->enabled());
}

}
}
