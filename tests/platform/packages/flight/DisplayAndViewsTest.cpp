/*
 * Checks the camera switcher and the score display through what they leave behind: which camera
 * objects are active, and which label texts the renderer holds after a frame. The display is fed
 * by callbacks: it pulls score and kills through tally and reports through controlsActive when the
 * player gains or loses the controls. SwitchCameras shows its result at once, while the display's
 * labels need a frame.
 */
#include "platform/packages/flight/CameraSwitcher.h"
#include "platform/packages/flight/GameDisplay.h"

#include "platform/render/Renderer.h"
#include "support/World.h"

namespace trelm::test {
namespace {

class DisplayAndViewsTest : public World {
protected:
    std::vector<std::string> labels() {
        std::vector<std::string> out;
        // The texts are copied, so a result can still be compared after later frames have replaced
        // the labels.
        for (const Gui::Label& l : engine.service<Renderer>().labels()) out.push_back(l.text);
        return out;
    }
};

TEST_F(DisplayAndViewsTest, TheSwitcherShowsOneViewAndMovesOnToTheNextRoundTheList) {
    GameObject& rig = object("Views");
    auto& views = rig.addComponent<CameraSwitcher>();
    std::vector<GameObject*> cams;
    for (const char* n : {"Chase", "Cockpit", "Side"}) {
        cams.push_back(&object(n, Vec3(0.0f), &rig));
        views.cameras.push_back(cams.back());
    }
    // One digit per camera in list order, so a string shows at once that exactly one is on.
    const auto shown = [&] {
        std::string s;
        for (GameObject* c : cams) s += c->activeSelf() ? "1" : "0";
        return s;
    };
    // A frame of no length is enough for the switcher to take up its list and leave only the first
    // view on.
    engine.runFrame(0.0);
    EXPECT_EQ(shown(), "100");
    views.SwitchCameras();
    EXPECT_EQ(shown(), "010");
    EXPECT_TRUE(views.call("SwitchCameras"));
    EXPECT_EQ(shown(), "001");
    views.SwitchCameras();
    EXPECT_EQ(shown(), "100") << "after the last comes the first";
    EXPECT_EQ(views.current, 0);
}

TEST_F(DisplayAndViewsTest, GameOverShowsItsScreenAndTakesTheControlsAwayOnce) {
    engine.service<Renderer>();
    GameObject& hud = object("Display");
    auto& display = hud.addComponent<GameDisplay>();
    std::vector<bool> told;
    display.controlsActive = [&](bool on) { told.push_back(on); };
    int kills = 0;
    display.tally = [&](int& score, int& k) {
        k = kills;
        score = kills * 100;
    };
    kills = 2;
    engine.runFrame(1.0 / 60.0);
    EXPECT_EQ(labels(), (std::vector<std::string>{"Score 200", "Kills 2"}));
    EXPECT_TRUE(told.empty()) << "playing: the controls are left alone";

    EXPECT_TRUE(display.call("SetMode", 1));
    display.SetMode(1);  // said twice, told once
    // Only the variable behind tally changes; the new count must reach the screen without the
    // display being told.
    kills = 3;
    engine.runFrame(1.0 / 60.0);
    EXPECT_EQ(labels(), (std::vector<std::string>{"GAME OVER", "Score 300   Kills 3"}));
    EXPECT_EQ(told, (std::vector<bool>{false}));
    EXPECT_FALSE(display.controlsOn());

    display.SetMode(0);
    engine.runFrame(1.0 / 60.0);
    EXPECT_EQ(told, (std::vector<bool>{false, true}));
    EXPECT_EQ(labels().front(), "Score 300");
}

}
}
