// The house ads' banners and the frame-rate readout lie over every canvas of the game; the menus
// and the level are laid out so that none of them covers a title, a heading, a button or a part
// of the driving display (timer, kills, health, mode bar, pause, minimap, sticks and buttons), on
// each screen and with each panel open, at the window's default size, at half of it, on a phone
// (19.5:9) and on a tablet (4:3). Nor do the parts of the driving display cover one another.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/core/Engine.h"
#include "effects/fpsDisplay.h"
#include "gameplay/TrelmPlay.h"
#include "platform/core/Log.h"
#include "platform/packages/joystick/VirtualButton.h"
#include "platform/packages/joystick/VirtualJoystick.h"
#include "platform/packages/minimap/Minimap.h"
#include "platform/services/Ads.h"
#include "platform/services/HouseAdView.h"
#include "platform/services/HouseAds.h"
#include "platform/store/StoreService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiSystem.h"
#include "scenes/BuildList.h"
#include "scenes/StoredSettings.h"
#include "state/StoredKeys.h"
#include "support/GameData.h"

namespace trelm {
using test::useSourceContent;
namespace {

bool overlap(const UiRect& a, const UiRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

std::string describe(const UiRect& r) {
    std::ostringstream s;
    s << r.x << "," << r.y << " " << r.width << "x" << r.height;
    return s.str();
}

class MenuLayout : public ::testing::TestWithParam<Vec2> {
protected:
    MenuLayout() {
        engine.log().setEcho(false);
        useSourceContent(engine);
        engine.setBuildList(withStoredSettings(buildList()));
        // Drawn ads, as a window has them: the banners are real UI on a canvas of their own.
        auto ads = std::make_unique<HouseAds>(engine, HouseAds::Drawing::On);
        houseAds = ads.get();
        engine.service<Ads>().setProvider(std::move(ads));
        engine.service<UiSystem>().setScreenSize(GetParam());
        engine.service<StoreService>().store().setInt(keys::Consent, keys::ConsentAccepted);
        // Both sets open, so the second set's page can be shown too.
        engine.service<StoreService>().store().setInt(keys::LevelLock, 12);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(1.0 / 60.0);
    }
    void open(int scene) {
        engine.loadSceneNow(scene);
        frames(2);
    }
    void click(const char* path) {
        Ref<GameObject> o = engine.find(path);
        ASSERT_TRUE(o) << path;
        ASSERT_TRUE(o->requireComponent<Button>().click()) << path;
        frames(1);
    }

    // A part of the driving display: what the player reads or presses during play.
    static bool hudPart(const GameObject& o) {
        return o.getComponent<VirtualJoystick>() || o.getComponent<VirtualButton>() || o.getComponent<Minimap>() ||
               o.name() == "Hud" || o.name() == "SwitchMode";
    }

    // Every title, heading, button and part of the driving display of the game's canvases that a
    // shown banner or the frame-rate readout lies over.
    std::vector<std::string> covered() {
        UiSystem& ui = engine.service<UiSystem>();
        std::vector<UiRect> banners;
        std::vector<std::pair<std::string, UiRect>> wanted;
        // The readout may be switched on in any scene: its place counts whether it shows or not.
        const Vec2 screen = GetParam();
        const GuiRect readout = fpsDisplay::rectFor(static_cast<int>(screen.x), static_cast<int>(screen.y));
        banners.push_back({readout.x, readout.y, readout.width, readout.height});
        UiLayout::visit(ui.canvases(), [&](GameObject& o, const UiNode& node) {
            if (houseAds->view() && &o == houseAds->view()->root()) {
                for (const char* name : {"TopLeftBanner", "BoxBanner"})
                    if (Ref<GameObject> b = o.findChild(name); b && b->activeInHierarchy())
                        if (UiNode n; UiLayout::locate(*b, n)) banners.push_back(n.rect());
                return false;
            }
            const bool text = o.getComponent<Text>() && (o.name() == "Title" || o.name() == "Heading");
            // A part shrunk to nothing (put away with the controls) shows nothing to cover.
            const UiRect r = node.rect();
            const bool shows = r.width > 0 && r.height > 0;
            if (shows && (text || o.getComponent<Button>() || hudPart(o))) wanted.push_back({o.path(), r});
            return true;
        });
        std::vector<std::string> out;
        for (const UiRect& b : banners)
            for (const auto& [path, r] : wanted)
                if (overlap(b, r)) out.push_back(path + " (" + describe(r) + ") under the banner at " + describe(b));
        return out;
    }

    // Parts of the driving display that lie over one another (a control set's parts are drawn
    // only with their own body, so sets are not compared with each other).
    std::vector<std::string> hudClashes() {
        std::vector<std::tuple<std::string, std::string, UiRect>> parts;
        UiLayout::visit(engine.service<UiSystem>().canvases(), [&](GameObject& o, const UiNode& node) {
            if (!o.activeInHierarchy()) return false;
            if (hudPart(o)) {
                const GameObject* set = o.parent();
                const bool inSet = set && set->name().ends_with("Controls");
                parts.push_back({o.path(), inSet ? set->name() : std::string(), node.rect()});
                return false;
            }
            return true;
        });
        std::vector<std::string> out;
        for (std::size_t i = 0; i < parts.size(); ++i)
            for (std::size_t j = i + 1; j < parts.size(); ++j) {
                const auto& [a, setA, ra] = parts[i];
                const auto& [b, setB, rb] = parts[j];
                if (!setA.empty() && !setB.empty() && setA != setB) continue;
                if (overlap(ra, rb)) out.push_back(a + " (" + describe(ra) + ") over " + b + " (" + describe(rb) + ")");
            }
        return out;
    }
    // Buttons of one screen that lie over each other or over a panel of another group of
    // controls: `screen`'s buttons against each other and against its boxes named `panels`.
    std::vector<std::string> buttonClashes(const char* screen, const char* panel) {
        std::vector<std::pair<std::string, UiRect>> buttons;
        UiRect box{0, 0, 0, 0};
        std::string boxPath;
        UiLayout::visit(engine.service<UiSystem>().canvases(), [&](GameObject& o, const UiNode& node) {
            if (o.path().rfind(screen, 0) != 0) return true;
            if (o.name() == panel) {
                box = node.rect();
                boxPath = o.path();
            } else if (o.getComponent<Button>()) {
                buttons.push_back({o.path(), node.rect()});
            }
            return true;
        });
        std::vector<std::string> out;
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            for (std::size_t j = i + 1; j < buttons.size(); ++j)
                if (overlap(buttons[i].second, buttons[j].second)) out.push_back(buttons[i].first + " over " + buttons[j].first);
            const bool inBox = buttons[i].first.rfind(boxPath + "/", 0) == 0;
            if (!boxPath.empty() && !inBox && overlap(buttons[i].second, box))
                out.push_back(buttons[i].first + " (" + describe(buttons[i].second) + ") over " + boxPath + " (" + describe(box) + ")");
        }
        return out;
    }
    TrelmPlay& play() { return TrelmPlay::trelmPlayScript(engine).require(); }
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }

    Engine engine;
    HouseAds* houseAds = nullptr;
};

TEST_P(MenuLayout, NoBannerCoversATitleOrAButtonOnAnyMenuScreen) {
    open(scene::MainMenu);
    ASSERT_TRUE(engine.service<Ads>().bannerShown(BannerSlot::TopLeft));
    EXPECT_EQ(covered(), std::vector<std::string>{}) << "the main menu";
    click("Canvas/Settings");
    EXPECT_EQ(covered(), std::vector<std::string>{}) << "the settings panel";
    click("Canvas/SettingsPanel/Box/Close");
    click("Canvas/DailyReward");
    EXPECT_EQ(covered(), std::vector<std::string>{}) << "the daily reward panel";
    click("Canvas/DailyRewardPanel/Box/Close");

    // The box banner opens with the quit question: clear of it as it grows, overshoots and settles.
    click("Canvas/Exit");
    ASSERT_TRUE(engine.service<Ads>().bannerShown(BannerSlot::Box));
    for (int frame = 0; frame < 70; frame += 5) {
        EXPECT_EQ(covered(), std::vector<std::string>{}) << "the quit question, frame " << frame;
        frames(5);
    }
    houseAds->closeCard();
    click("Canvas/ExitPanel/Panel/No");
    frames(70);
    ASSERT_FALSE(engine.service<Ads>().bannerShown(BannerSlot::Box));

    open(scene::VehicleSelection);
    EXPECT_EQ(covered(), std::vector<std::string>{}) << "the vehicle shop";
    click("Canvas/Next");
    click("Canvas/Buy");
    EXPECT_EQ(covered(), std::vector<std::string>{}) << "the buying question";

    open(scene::LevelSelection);
    EXPECT_EQ(covered(), std::vector<std::string>{}) << "the level screen";
    click("Canvas/Modes/Mode2");
    EXPECT_EQ(covered(), std::vector<std::string>{}) << "the second set";
}

TEST_P(MenuLayout, NothingCoversTheGarageOrItsTitle) {
    open(scene::MainMenu);
    open(scene::VehicleSelection);
    click("Canvas/Play/Garage");
    ASSERT_TRUE(engine.find("GarageCanvas")->activeInHierarchy());
    ASSERT_TRUE(engine.service<Ads>().bannerShown(BannerSlot::TopLeft));
    EXPECT_EQ(covered(), std::vector<std::string>{}) << "the garage";
    EXPECT_EQ(buttonClashes("GarageCanvas", "Choices"), std::vector<std::string>{}) << "DONE clear of the choices";
    click("GarageCanvas/Done");
    EXPECT_EQ(covered(), std::vector<std::string>{}) << "the shop after the garage";
}

TEST_P(MenuLayout, NothingCoversTheDrivingDisplayOrAPanelInAnyStateOfALevel) {
    engine.service<StoreService>().store().setInt(keys::CurrentLevel, 1);
    open(scene::MainMenu);
    open(scene::Gameplay);
    ASSERT_TRUE(engine.service<Ads>().bannerShown(BannerSlot::TopLeft)) << "the menu's banner comes along";
    seconds(1);
    EXPECT_EQ(covered(), std::vector<std::string>{}) << "the briefing";

    play().StartLevel();
    frames(2);
    // Every body's display, controls and all (shown for a touch player, hidden for the others).
    for (const char* mode : {"bus", "fly", "robot"}) {
        play().ChangeMode(mode);
        frames(2);
        EXPECT_EQ(covered(), std::vector<std::string>{}) << "running, " << mode;
        EXPECT_EQ(hudClashes(), std::vector<std::string>{}) << "running, " << mode;
    }
    play().ChangeMode("bus");
    frames(2);

    play().Pause();
    seconds(1.2);
    EXPECT_EQ(covered(), std::vector<std::string>{}) << "paused";
    click("PanelsCanvas/PausePanel/Box/Settings");
    EXPECT_EQ(covered(), std::vector<std::string>{}) << "paused, with the settings";
    click("PanelsCanvas/PausePanel/SettingsPanel/Box/Close");
    play().Resume();
    seconds(1.2);

    play().GameOver();
    seconds(3.2);
    EXPECT_EQ(covered(), std::vector<std::string>{}) << "failed";

    open(scene::Gameplay);
    play().StartLevel();
    frames(2);
    play().LevelComplete();
    seconds(3.2);
    EXPECT_EQ(covered(), std::vector<std::string>{}) << "complete";

    // Back in the menus the strip returns to its corner.
    open(scene::MainMenu);
    EXPECT_EQ(engine.service<Ads>().bannerPosition(BannerSlot::TopLeft), kBannerTopLeft);
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, MenuLayout,
                         ::testing::Values(Vec2{1280, 720}, Vec2{640, 360}, Vec2{2340, 1080}, Vec2{1024, 768}),
                         [](const auto& info) {
                             return std::to_string(static_cast<int>(info.param.x)) + "x" +
                                    std::to_string(static_cast<int>(info.param.y));
                         });

}
}
