// The house ads' banners lie over every canvas of the game; the menus are laid out so that neither
// banner covers a title, a heading or a button, on each screen and with each panel open, at the
// window's default size and at half of it.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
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

    // Every title, heading and button of the game's canvases that a shown banner lies over.
    std::vector<std::string> covered() {
        UiSystem& ui = engine.service<UiSystem>();
        std::vector<UiRect> banners;
        std::vector<std::pair<std::string, UiRect>> wanted;
        UiLayout::visit(ui.canvases(), [&](GameObject& o, const UiNode& node) {
            if (houseAds->view() && &o == houseAds->view()->root()) {
                for (const char* name : {"TopLeftBanner", "BoxBanner"})
                    if (Ref<GameObject> b = o.findChild(name); b && b->activeInHierarchy())
                        if (UiNode n; UiLayout::locate(*b, n)) banners.push_back(n.rect());
                return false;
            }
            const bool text = o.getComponent<Text>() && (o.name() == "Title" || o.name() == "Heading");
            if (text || o.getComponent<Button>()) wanted.push_back({o.path(), node.rect()});
            return true;
        });
        std::vector<std::string> out;
        for (const UiRect& b : banners)
            for (const auto& [path, r] : wanted)
                if (overlap(b, r)) out.push_back(path + " (" + describe(r) + ") under the banner at " + describe(b));
        return out;
    }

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

INSTANTIATE_TEST_SUITE_P(WindowSizes, MenuLayout, ::testing::Values(Vec2{1280, 720}, Vec2{640, 360}),
                         [](const auto& info) {
                             return std::to_string(static_cast<int>(info.param.x)) + "x" +
                                    std::to_string(static_cast<int>(info.param.y));
                         });

}
}
