// Pictures of the pop-up panels and the house ads over the showcase city, for a look by eye (not
// a test): settings.png, daily.png, daily_claimed.png, ads_banners.png and ads_card.png in the
// folder given (the current one without).
#include <cstdio>
#include <string>

#include "app/Game.h"
#include "platform/core/Log.h"
#include "platform/packages/dailyrewards/DailyClock.h"
#include "platform/packages/dailyrewards/DailyRewards.h"
#include "platform/render/Renderer.h"
#include "platform/services/Ads.h"
#include "platform/store/StoreService.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "scenes/BuildList.h"
#include "scenes/DailyRewardPanel.h"
#include "scenes/SettingsPanel.h"
#include "state/StoredKeys.h"

namespace trelm {
namespace {

// Runs two frames before the capture, so a panel or an ad switched on just before the call has
// been updated and drawn by then. A failed capture is reported and returned as false, and the
// caller decides whether to go on.
bool shoot(Game& game, const std::string& path) {
    game.frame();
    game.frame();
    std::string error;
    if (!game.engine().service<Renderer>().screenshot(path, error)) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    std::printf("wrote %s\n", path.c_str());
    return true;
}

int run(const std::string& folder) {
    Game game(Options{}, true);
    game.engine().log().setEcho(false);
    std::string error;
    // Drawing has to be open before the game starts; where it can't be, the run ends with exit
    // code 1 and no pictures.
    if (!game.openDisplay(RunMode::Offscreen, error)) {
        std::fprintf(stderr, "no offscreen drawing here: %s\n", error.c_str());
        return 1;
    }
    game.start(scene::Showcase);
    game.frame();
    Engine& engine = game.engine();
    SettingsStore& store = engine.service<StoreService>().store();
    // A player three days into the week, with some settings changed.
    engine.service<DailyClock>().setToday(20240315);
    // The last claim is the day before the clock's day, so the run of three is unbroken and the
    // next prize can be claimed.
    store.setInt(keys::DailyLastClaim, 20240314);
    store.setInt(keys::DailyStreak, 3);
    store.setFloat(keys::SoundVolume, 0.7f);
    store.setInt(keys::GraphicsQuality.name, keys::QualityMedium);

    GameObject* settings = nullptr;
    GameObject* daily = nullptr;
    // The lambda fills `settings` and `daily` by reference, and both are used as soon as the batch
    // returns.
    engine.buildBatch([&] {
        Scene& scene = engine.activeScene();
        GameObject& canvas = scene.create("PanelCanvas");
        canvas.addComponent<Canvas>().setSortingOrder(10);
        RectTransform::of(canvas);
        settings = &buildSettingsPanel(scene, canvas);
        daily = &buildDailyRewardPanel(scene, canvas);
    });
    // "out" gives "out/settings.png" and an empty folder gives plain "settings.png"; joining the
    // slash regardless would turn the empty case into "/settings.png", at the root of the disk.
    const std::string at = folder.empty() ? "" : folder + "/";
    bool ok = true;
    settings->setActive(true);
    // `&=` doesn't short-circuit, so after one failed picture the rest are still taken and the
    // failure shows only in the exit code.
    ok &= shoot(game, at + "settings.png");
    settings->setActive(false);
    daily->setActive(true);
    ok &= shoot(game, at + "daily.png");
    daily->getComponent<DailyRewards>()->Claim();
    ok &= shoot(game, at + "daily_claimed.png");
    daily->setActive(false);

    Ads& ads = engine.service<Ads>();
    ads.showBanner(BannerSlot::TopLeft);
    ads.showBanner(BannerSlot::Box, 0);
    ok &= shoot(game, at + "ads_banners.png");
    // Just the box banner is taken down; the top-left one has not been hidden when the full-screen
    // ad is asked for.
    ads.hideBanner(BannerSlot::Box);
    ads.showFullscreen();
    ok &= shoot(game, at + "ads_card.png");
    return ok ? 0 : 1;
}

}
}

int main(int argc, char** argv) { return trelm::run(argc > 1 ? argv[1] : ""); }
