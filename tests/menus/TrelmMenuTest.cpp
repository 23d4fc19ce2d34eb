/*
 * Calls the main menu's button methods directly and reads the outcome from the panel, the scene
 * index and the engine's ads, analytics, links and audio services. Exit() and No() start opposite
 * scale tweens on one panel, and each tween has work to do at its end: an ad request after
 * growing, hiding the panel after shrinking. Much of the testing is about interrupting one tween
 * with the other, when the end work of the interrupted one must not happen. The last test loads a
 * scene of its own for the icon hiding.
 */
#include "menus/TrelmMenu.h"

#include "menus/HideAdIcons.h"
#include "menus/MenuWorld.h"
#include "platform/audio/Audio.h"
#include "platform/services/GameLinks.h"
#include "platform/services/Links.h"

namespace trelm::test {
namespace {

class MainMenu : public MenuWorld {
protected:
    void SetUp() override {
        load([&](Scene& s) {
            panel = &s.create("ExitPanel");
            // Zero scale and inactive is the closed state that the panel grows from and returns
            // to.
            panel->transform().setLocalScale(Vec3(0.0f));
            panel->setActive(false);
            menu = &s.create("Menu").addComponent<TrelmMenu>();
            menu->exitPanel = panel;
        });
        frames(1);
    }
    float scale() const { return panel->transform().localScale().x; }
    bool banner(BannerSlot slot) { return ads().bannerShown(slot); }

    GameObject* panel = nullptr;
    TrelmMenu* menu = nullptr;
};

TEST_F(MainMenu, TheExitPanelGrowsWithTheBoxBannerAndAsksForAnAdOnlyOnceFullGrown) {
    EXPECT_TRUE(banner(BannerSlot::TopLeft));
    menu->Exit();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FALSE(banner(BannerSlot::TopLeft));
    EXPECT_TRUE(banner(BannerSlot::Box));
    EXPECT_EQ(analytics().count("Exit"), 1u);
    EXPECT_EQ(analytics().events().back().screen, "MainMenu");
    // Half a second is 30 frames, in the middle of the growth. The 33 frames after the next checks
    // take it to 1.05 s, when the growth is over and the ad has been asked for.
    seconds(0.5);
    EXPECT_GT(scale(), 1.0f);  // the back curve overshoots before it settles
    EXPECT_EQ(ads().fullscreenRequests(), 0);
    seconds(0.55);
    EXPECT_FLOAT_EQ(scale(), 1.0f);
    EXPECT_EQ(ads().fullscreenRequests(), 1);

    menu->No();
    seconds(1.05);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FLOAT_EQ(scale(), 0.0f);
    EXPECT_TRUE(banner(BannerSlot::TopLeft));
    EXPECT_FALSE(banner(BannerSlot::Box));
    EXPECT_EQ(analytics().count("Exit_No"), 1u);
}

TEST_F(MainMenu, NoWhileThePanelGrowsShrinksFromWhereItIsAndAsksForNoAd) {
    menu->Exit();
    seconds(0.3);
    const float reached = scale();
    // The check after No() allows 0.05 either way, so a panel that had barely grown would pass
    // even if it snapped to zero.
    ASSERT_GT(reached, 0.2f);
    menu->No();
    frames(1);
    // The ease-in curve starts slowly, so one frame later the panel is still near where it was.
    EXPECT_NEAR(scale(), reached, 0.05f);
    // Long enough for the interrupted growth to have reached its end too, so a request left over
    // from it would be counted below.
    seconds(1.5);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(ads().fullscreenRequests(), 0);

    // Opening again while it shrinks keeps it open: the shrink's end no longer hides it.
    menu->Exit();
    // Lets the panel open fully, then interrupts the shrink half way. The final 1.5 s runs past
    // the moment when that shrink would have hidden the panel.
    seconds(1.1);
    menu->No();
    seconds(0.5);
    menu->Exit();
    seconds(1.5);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FLOAT_EQ(scale(), 1.0f);
}

TEST_F(MainMenu, PlayYesAndTheOutsidePagesReportAndGoWhereTheySay) {
    menu->RateUs();
    menu->MoreApps();
    menu->PrivacyButton();
    EXPECT_EQ(engine.service<Links>().opened(),
              (std::vector<std::string>{std::string(links::StorePage), std::string(links::MoreGames),
                                        std::string(links::PrivacyPolicy)}));
    EXPECT_EQ(analytics().count("Rate"), 1u);
    EXPECT_EQ(analytics().count("More"), 1u);

    menu->Exit();
    // No frame runs between Exit() and Yes(), so the quit request cannot depend on the panel
    // having grown.
    menu->Yes();  // at once, whatever tween runs
    EXPECT_TRUE(engine.quitRequested());
    EXPECT_EQ(analytics().count("Exit_Yes"), 1u);

    // The quit is only a recorded request here: frames still run, so Play() can be tested on the
    // same engine.
    menu->Play();
    frames(1);
    EXPECT_EQ(engine.activeSceneIndex(), kUnderTest + 1);
    EXPECT_EQ(analytics().count("Play"), 1u);
    // The one request is from Play(). The growth started by Exit() has had a single frame and has
    // not reached the point where it asks.
    EXPECT_EQ(ads().fullscreenRequests(), 1);
}

TEST_F(MainMenu, EnteringFromAPausedLevelRunsAtNormalSpeedWithSound) {
    // Time scale and audio pause belong to the engine, not to a scene, so they would carry over
    // into the menu if it did not reset them on loading.
    engine.time().setTimeScale(0);
    engine.service<Audio>().setPaused(true);
    SetUp();
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.0f);
    EXPECT_FALSE(engine.service<Audio>().paused());
}

TEST_F(MainMenu, APanelWithHideAdIconsHidesThemOnEveryShowAndBringsThemBackOnEveryHide) {
    GameObject *icon1 = nullptr, *icon2 = nullptr, *settings = nullptr;
    // This load replaces the scene that SetUp() built, so the fixture's panel and menu must not be
    // used in this test.
    load([&](Scene& s) {
        icon1 = &s.create("MoreGames");
        icon2 = &s.create("AdBadge");
        settings = &s.create("SettingsPanel");
        settings->addComponent<HideAdIcons>().adIcons = {Ref<GameObject>(icon1), Ref<GameObject>(icon2)};
        settings->setActive(false);
    });
    EXPECT_TRUE(icon1->activeSelf());
    // Repeats the switch to catch hiding that works only the first time. No frame runs before the
    // checks, so the icons have to change within setActive() itself.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        settings->setActive(true);
        EXPECT_FALSE(icon1->activeSelf());
        EXPECT_FALSE(icon2->activeSelf());
        settings->setActive(false);
        EXPECT_TRUE(icon1->activeSelf());
        EXPECT_TRUE(icon2->activeSelf());
    }
    // It remembers nothing: an icon hidden elsewhere comes back when the panel closes.
    icon2->setActive(false);
    settings->setActive(true);
    settings->setActive(false);
    EXPECT_TRUE(icon2->activeSelf());
}

}
}
