// Pictures of every menu screen, dialog and panel, with the house ads as a player sees them, for a
// look by eye (not a test), drawn offscreen at the size given (1280 x 720 without):
// menu_look DIR [WIDTH HEIGHT [LEFT TOP RIGHT BOTTOM]], the last four a phone's insets in pixels,
// its notch and corners drawn. Each screen is played the way a player reaches it, through its
// buttons.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/Game.h"
#include "platform/core/Log.h"
#include "platform/packages/dailyrewards/DailyClock.h"
#include "platform/render/Renderer.h"
#include "platform/render/gl/GlBackend.h"
#include "platform/services/HouseAds.h"
#include "platform/store/StoreService.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"
#include "state/StoredKeys.h"
#include "support/Look.h"

namespace trelm {
namespace {

using test::shoot;

struct Look {
    Game& game;
    std::string folder;
    std::string suffix;
    bool ok = true;

    Engine& engine() { return game.engine(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) game.frame();
    }
    void shoot(const std::string& name) {
        const std::string path = folder + "/" + name + suffix + ".png";
        std::string error;
        if (!engine().service<Renderer>().screenshot(path, error)) {
            std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
            ok = false;
            return;
        }
        std::printf("wrote %s\n", path.c_str());
    }
    // Clicks the active button bound to `op`, as a player would.
    void press(const char* op, const Arg* arg = nullptr) {
        Button* b = engine().service<UiSystem>().findButton(op, arg);
        if (!b) {
            std::fprintf(stderr, "no button for %s\n", op);
            ok = false;
            return;
        }
        b->click();
    }
    void press(const char* op, int arg) {
        const Arg a = arg;
        press(op, &a);
    }
    // Clicks the button at `path` (one bound to no operation of a script, such as a panel's).
    void click(const char* path) {
        Ref<GameObject> o = engine().find(path);
        Button* b = o ? o->getComponent<Button>() : nullptr;
        if (!b || !b->click()) {
            std::fprintf(stderr, "cannot click %s\n", path);
            ok = false;
        }
    }
    // Draws the full-screen card when it is up, then closes it as a player would.
    void closeCard(HouseAds& ads, const std::string& name) {
        if (!ads.cardOpen()) return;
        frames(2);
        shoot(name);
        ads.closeCard();
        frames(2);
    }
};

int run(const std::string& folder, int width, int height, const ScreenInsets& insets) {
    Options options;
    Game game(options, true);
    if (!test::drawOffscreen(game.engine(), width, height)) return 1;
    auto owned = std::make_unique<HouseAds>(game.engine(), HouseAds::Drawing::On);
    HouseAds& ads = *owned;
    game.engine().service<Ads>().setProvider(std::move(owned));
    SettingsStore& store = game.engine().service<StoreService>().store();
    store.setInt(keys::Coins, 1250);
    // Three days into the week of daily prizes, the fourth waiting.
    game.engine().service<DailyClock>().setToday(20240315);
    store.setInt(keys::DailyLastClaim, 20240314);
    store.setInt(keys::DailyStreak, 3);
    // A phone's insets, the notch and corners drawn over the pictures.
    game.setSafeArea(insets);
    Look look{game, folder,
              "_" + std::to_string(width) + "x" + std::to_string(height) + (insets.none() ? "" : "_notch")};

    game.start(0);
    look.frames(3);
    look.shoot("consent");
    look.press("Accept");
    look.frames(40);
    look.shoot("menu");
    look.press("Exit");
    look.frames(30);
    look.shoot("menu_exit_growing");
    look.frames(40);
    // The panel asks for the full-screen ad once it is full grown.
    look.closeCard(ads, "menu_exit_ad");
    look.shoot("menu_exit");
    look.press("No");
    look.frames(70);
    look.click("Canvas/Settings");
    look.frames(2);
    look.shoot("menu_settings");
    look.click("Canvas/SettingsPanel/Box/Close");
    look.click("Canvas/DailyReward");
    look.frames(2);
    look.shoot("menu_daily");
    look.click("Canvas/DailyRewardPanel/Box/Claim");
    look.frames(2);
    look.shoot("menu_daily_claimed");
    look.click("Canvas/DailyRewardPanel/Box/Close");
    look.frames(2);

    look.press("Play");
    look.frames(30);
    look.shoot("shop");
    look.press("Next");
    look.frames(30);
    look.shoot("shop_locked");
    look.press("OnBuy");
    look.frames(2);
    look.shoot("shop_buy");
    look.press("OnBuyYes");
    look.frames(30);
    look.shoot("shop_bought");
    look.press("Next");
    look.press("OnBuy");
    look.press("OnBuyYes");
    look.frames(2);
    look.shoot("shop_too_few");
    game.engine().find("Canvas/BuyDlg")->setActive(false);
    look.press("Previous");
    look.press("OnPlay");
    look.frames(3);
    look.shoot("levels");
    // A player well into the game: the first set done, the second open.
    store.setInt(keys::LevelLock, 14);
    game.engine().loadScene(game.engine().activeSceneIndex());
    look.frames(3);
    look.shoot("levels_open");
    look.press("OnSelectMode", 2);
    look.frames(2);
    look.shoot("levels_set2");
    look.press("OnClick", 12);
    look.frames(150);
    look.shoot("loading");
    return look.ok ? 0 : 1;
}

}
}

int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? argv[1] : ".";
    const int width = argc > 3 ? std::atoi(argv[2]) : 1280;
    const int height = argc > 3 ? std::atoi(argv[3]) : 720;
    trelm::ScreenInsets insets;
    if (argc > 7)
        insets = {static_cast<float>(std::atoi(argv[4])), static_cast<float>(std::atoi(argv[5])),
                  static_cast<float>(std::atoi(argv[6])), static_cast<float>(std::atoi(argv[7]))};
    if (width <= 0 || height <= 0) {
        std::fprintf(stderr, "usage: menu_look DIR [WIDTH HEIGHT [LEFT TOP RIGHT BOTTOM]]\n");
        return 2;
    }
    return trelm::run(folder, width, height, insets);
}
