#include "menus/TrelmMenu.h"

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/services/Ads.h"
#include "platform/services/Analytics.h"
#include "platform/services/GameLinks.h"
#include "platform/services/Links.h"
#include "platform/tween/Tweens.h"

namespace trelm {
namespace {

constexpr float kPanelSeconds = 1.0f;

// Scales the exit panel to `to` from wherever it is now (a tween still running is stopped, so
// its completion is not called), then calls `then` on the menu.
void tweenPanel(Engine& engine, GameObject& panel, GameObject& menu, Vec3 to, Ease ease, const char* then) {
    Tweens& tweens = engine.service<Tweens>();
    tweens.stop(panel);
    ScaleTween t;
    t.to = to;
    t.seconds = kPanelSeconds;
    t.ease = ease;
    t.onComplete = then;
    t.completeTarget = Ref<GameObject>(menu);
    tweens.scaleTo(panel, t);
}

}

void TrelmMenu::declare(Declare<TrelmMenu>& d) {
    d.field("exitPanel", &TrelmMenu::exitPanel);
    d.op("Play", &TrelmMenu::Play);
    d.op("Exit", &TrelmMenu::Exit);
    d.op("Yes", &TrelmMenu::Yes);
    d.op("No", &TrelmMenu::No);
    d.op("RateUs", &TrelmMenu::RateUs);
    d.op("MoreApps", &TrelmMenu::MoreApps);
    d.op("PrivacyButton", &TrelmMenu::PrivacyButton);
    d.op("ShowAd", &TrelmMenu::ShowAd);
    d.op("FalseExitPanel", &TrelmMenu::FalseExitPanel);
}

void TrelmMenu::start() {
    engine().service<Ads>().showBanner(BannerSlot::TopLeft);
    // A level left paused (time stopped, sound held) must not follow the player into the menu.
    engine().time().setTimeScale(1);
    engine().service<Audio>().setPaused(false);
}

void TrelmMenu::Play() {
    engine().loadScene(engine().activeSceneIndex() + 1);
    engine().service<Analytics>().event("Play");
    engine().service<Ads>().showFullscreen();
}

void TrelmMenu::Exit() {
    Ads& ads = engine().service<Ads>();
    ads.hideBanner(BannerSlot::TopLeft);
    ads.showBanner(BannerSlot::Box, 0);
    engine().service<Analytics>().screenEvent("Exit", "MainMenu");
    GameObject& panel = *exitPanel;
    panel.setActive(true);
    // A shrink still running would hide the panel again at its end.
    tweenPanel(engine(), panel, gameObject(), Vec3(1.0f), Ease::EaseOutBack, "ShowAd");
}

void TrelmMenu::Yes() {
    engine().service<Analytics>().event("Exit_Yes");
    engine().requestQuit();
}

void TrelmMenu::No() {
    engine().service<Analytics>().event("Exit_No");
    GameObject& panel = *exitPanel;
    // The shrink starts from wherever the growth has got to, and the ad it would have asked for
    // at full size is not wanted any more.
    tweenPanel(engine(), panel, gameObject(), Vec3(0.0f), Ease::EaseInBack, "FalseExitPanel");
}

void TrelmMenu::RateUs() {
    engine().service<Links>().open(links::StorePage);
    engine().service<Analytics>().event("Rate");
}

void TrelmMenu::MoreApps() {
    engine().service<Links>().open(links::MoreGames);
    engine().service<Analytics>().event("More");
}

void TrelmMenu::PrivacyButton() { engine().service<Links>().open(links::PrivacyPolicy); }

void TrelmMenu::ShowAd() { engine().service<Ads>().showFullscreen(); }

void TrelmMenu::FalseExitPanel() {
    Ads& ads = engine().service<Ads>();
    ads.hideBanner(BannerSlot::Box);
    ads.showBanner(BannerSlot::TopLeft);
    exitPanel->setActive(false);
}

}
