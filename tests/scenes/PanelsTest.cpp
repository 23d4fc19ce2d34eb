/*
 * Plays the settings and daily reward panels through simulated pointer input and checks what the
 * player sees against what is stored. The fixture builds one scene holding both panels and the
 * things the settings act on, loads it and runs a frame, so a test begins with both panels hidden
 * and nothing stored by the test. A test opens a panel with setActive, clicks or slides at places
 * worked out from the elements' screen rectangles, then reads labels, colours, the store and the
 * services. The panels, the store and the services are shared through the one engine, which each
 * test gets anew.
 */
#include <gtest/gtest.h>

#include "effects/SettingsApplier.h"
#include "effects/SettingsControls.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/packages/dailyrewards/DailyClock.h"
#include "platform/render/Renderer.h"
#include "platform/store/StoreService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "scenes/DailyRewardPanel.h"
#include "scenes/SettingsPanel.h"
#include "state/StoredKeys.h"

namespace trelm {
namespace {

// Carries the type name of the frame-rate readout without drawing anything, so the FrameRate
// setting switches this script and a test can read the result from enabled().
class FakeReadout : public Script<FakeReadout> {
public:
    static constexpr const char* kTypeName = "fpsDisplay";
};

// A menu canvas carrying both panels, music and a frame-rate readout, played through the pointer.
class Panels : public ::testing::Test {
protected:
    Panels() {
        engine.log().setEcho(false);
        engine.service<DailyClock>().setToday(20240315);
        // The scene's builder runs inside loadSceneNow below and fills the fixture's pointers
        // through `this`. They are null until then, and loading the scene again would point them
        // at newly built objects.
        engine.setBuildList({{"Menu", [this](Scene& s) {
                                  GameObject& canvas = s.create("Canvas");
                                  canvas.addComponent<Canvas>();
                                  RectTransform::of(canvas);
                                  settings = &buildSettingsPanel(s, canvas);
                                  daily = &buildDailyRewardPanel(s, canvas);
                                  GameObject& music = s.create("Music");
                                  music.addComponent<AudioSource>();
                                  readout = &s.create("Corner").addComponent<FakeReadout>();
                                  s.create("Settings").addComponent<SettingsApplier>();
                              }}});
        engine.loadSceneNow(0);
        frame();
    }

    void frame() { engine.runFrame(1.0 / 60.0); }
    SettingsStore& store() { return engine.service<StoreService>().store(); }
    // Throws with the path in the message when nothing is there, so a renamed element fails its
    // test by name instead of through a null dereference.
    GameObject& at(const std::string& path) {
        Ref<GameObject> o = engine.find(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    UiRect rect(const std::string& path) { return engine.service<UiSystem>().screenRect(RectTransform::of(at(path))); }
    // Clicks the middle of the element, as a player would.
    void click(const std::string& path) {
        const UiRect r = rect(path);
        engine.service<UiSystem>().clickAt({r.x + r.width / 2, r.y + r.height / 2});
    }
    // Presses the slider at `share` of its length.
    void slide(const std::string& path, float share) {
        const UiRect r = rect(path);
        UiSystem& ui = engine.service<UiSystem>();
        // Press and release land on the same point, so the value has to follow from the press
        // alone, without a drag. With a slider at x = 100 and 200 wide, a share of 0.25 presses at
        // x = 150, and 1.0 at the right edge, 300.
        ui.pointerDownAt({r.x + r.width * share, r.y + r.height / 2});
        ui.pointerUpAt({r.x + r.width * share, r.y + r.height / 2});
    }
    std::string text(const std::string& path) { return at(path).getComponent<Text>()->text(); }
    AudioSource& music() { return *at("Music").getComponent<AudioSource>(); }
    // Read from the panel's own SettingsControls, so the tests compare against whatever colour
    // marks the chosen quality button and need no change when it is restyled.
    Color lit() { return settings->getComponent<SettingsControls>()->selectedColor; }

    Engine engine;
    // These point into the scene the constructor loads and are good only while it stays loaded.
    GameObject* settings = nullptr;
    GameObject* daily = nullptr;
    FakeReadout* readout = nullptr;
};

constexpr const char* kBox = "Canvas/SettingsPanel/Box/";

// After each click activeSelf is checked rather than activeInHierarchy, which proves that the
// button switched off the panel itself and not something above it.
TEST_F(Panels, BothPanelsStartHiddenAndCloseWithTheirButtons) {
    EXPECT_FALSE(settings->activeInHierarchy());
    EXPECT_FALSE(daily->activeInHierarchy());
    settings->setActive(true);
    click(std::string(kBox) + "Close");
    EXPECT_FALSE(settings->activeSelf());
    daily->setActive(true);
    click("Canvas/DailyRewardPanel/Box/Close");
    EXPECT_FALSE(daily->activeSelf());
}

// Follows each control from the pointer to the store and, where there is one to read, to its
// effect or label. After the first frame the test runs no more, so a change has to take hold
// during the click or slide itself.
TEST_F(Panels, EachSettingIsStoredAndTakesEffectAsItChanges) {
    settings->setActive(true);
    frame();
    // Nothing has been stored yet, so these are the defaults: full volume, music on, readout off.
    EXPECT_EQ(text(std::string(kBox) + "VolumeValue"), "100%");
    EXPECT_EQ(text(std::string(kBox) + "Music/Label"), "On");
    EXPECT_EQ(text(std::string(kBox) + "FrameRate/Label"), "Off");

    slide(std::string(kBox) + "Volume", 0.25f);
    // The fallback of -1 is no valid volume, so a value that was never written can't pass for a
    // stored one. The tolerance allows for the share being turned into a screen position and back.
    EXPECT_NEAR(store().getFloat(keys::SoundVolume.name, -1), 0.25f, 1e-3f);
    EXPECT_NEAR(engine.service<Audio>().volume(), 0.25f, 1e-3f);
    EXPECT_EQ(text(std::string(kBox) + "VolumeValue"), "25%");

    click(std::string(kBox) + "Music");
    EXPECT_EQ(store().getInt(keys::MusicOn.name, -1), 0);
    EXPECT_FALSE(music().enabled());
    EXPECT_EQ(text(std::string(kBox) + "Music/Label"), "Off");

    click(std::string(kBox) + "Low");
    EXPECT_EQ(store().getInt(keys::GraphicsQuality.name, -1), keys::QualityLow);
    EXPECT_FALSE(engine.service<Renderer>().quality().shadows);
    EXPECT_EQ(at(std::string(kBox) + "Low").getComponent<Image>()->color(), lit());
    // Medium has shadows but no antialiasing, which tells it from Low, where shadows are off. Low
    // must also lose its highlight, as one quality is chosen at a time.
    click(std::string(kBox) + "Medium");
    EXPECT_TRUE(engine.service<Renderer>().quality().shadows);
    EXPECT_FALSE(engine.service<Renderer>().quality().antialiasing);
    EXPECT_NE(at(std::string(kBox) + "Low").getComponent<Image>()->color(), lit());

    slide(std::string(kBox) + "Sensitivity", 1.0f);
    // The far end of the slider must give the setting's greatest value exactly, shown with two
    // decimals as 2.00x.
    EXPECT_FLOAT_EQ(store().getFloat(keys::ControlSensitivity.name, -1), keys::ControlSensitivity.max);
    EXPECT_EQ(text(std::string(kBox) + "SensitivityValue"), "2.00x");

    click(std::string(kBox) + "InvertPitch");
    EXPECT_EQ(store().getInt(keys::InvertFlightPitch.name, -1), 1);
    click(std::string(kBox) + "FrameRate");
    EXPECT_EQ(store().getInt(keys::ShowFrameRate.name, -1), 1);
    EXPECT_TRUE(readout->enabled());
    // The second click undoes the first, so the button is shown to toggle and not merely to switch
    // on.
    click(std::string(kBox) + "FrameRate");
    EXPECT_FALSE(readout->enabled());
}

// The values are written while the panel is hidden, and no frame runs between opening it and
// reading it. The controls must therefore pick up the store as the panel opens, not keep what they
// had when it was built.
TEST_F(Panels, OpeningThePanelShowsWhatIsStoredWithoutWritingIt) {
    store().setFloat(keys::SoundVolume, 0.4f);
    store().setInt(keys::GraphicsQuality.name, keys::QualityMedium);
    store().setFloat(keys::ControlSensitivity.name, 0.5f);
    store().setInt(keys::InvertFlightPitch.name, 1);
    settings->setActive(true);
    EXPECT_EQ(text(std::string(kBox) + "VolumeValue"), "40%");
    EXPECT_FLOAT_EQ(at(std::string(kBox) + "Volume").getComponent<Slider>()->value(), 0.4f);
    EXPECT_EQ(text(std::string(kBox) + "SensitivityValue"), "0.50x");
    EXPECT_EQ(text(std::string(kBox) + "InvertPitch/Label"), "On");
    EXPECT_EQ(at(std::string(kBox) + "Medium").getComponent<Image>()->color(), lit());
    // Music was never stored here, so the fallback of -1 must still come back after the panel has
    // shown its default. Setting a control to its shown value must not count as the player
    // changing it.
    EXPECT_EQ(store().getInt(keys::MusicOn.name, -1), -1) << "showing a value must not store it";
}

// No earlier claim is stored, so the week stands at its first day and the prize is 100 coins.
TEST_F(Panels, TheDailyPanelPaysTodaysPrizeOnceThroughItsButton) {
    store().setInt(keys::Coins, 40);
    daily->setActive(true);
    const std::string box = "Canvas/DailyRewardPanel/Box/";
    EXPECT_EQ(text(box + "Week/Day1/Mark"), "Today");
    EXPECT_EQ(text(box + "Week/Day1/Prize"), "100 Coins");
    EXPECT_EQ(text(box + "Week/Day4/Prize"), "1 Robot");
    click(box + "Claim");
    // The second click must pay nothing: 40 + 100 = 140, where paying twice would give 240.
    click(box + "Claim");
    EXPECT_EQ(store().getInt(keys::Coins), 140);
    EXPECT_EQ(text(box + "Message"), "You got 100 Coins!");
    EXPECT_FALSE(at(box + "Claim").getComponent<Button>()->interactable());
    // The day stored is the one the fixture set on the clock, which makes the result independent
    // of the real date.
    EXPECT_EQ(store().getInt(keys::DailyLastClaim), 20240315);
}

}
}
