/*
 * Drives a HouseAds provider through the Ads service and checks the full-screen card, the banners
 * and the handover to another provider. The fixture installs the provider in a live engine and
 * gives it a clock that reads a plain member, so a test moves time by changing that number.
 * Requests go in through Ads, and results are read back from the counters Ads keeps, from the
 * provider, and from objects found by path under HouseAds. The last test calls a provider
 * directly, without the Ads service or drawing, to show that the timing rule needs neither.
 */
#include "platform/services/HouseAds.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/Ads.h"
#include "platform/services/HouseAdView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace trelm {
namespace {

class HouseAdsRun : public ::testing::Test {
protected:
    HouseAdsRun() {
        engine.log().setEcho(false);
        engine.setBuildList({{"Game", [](Scene&) {}}, {"Next", [](Scene&) {}}});
        engine.loadSceneNow(0);
        // The lambda reads now through this at the time of each call, so a later change to the
        // member is what the provider sees.
        auto provider = std::make_unique<HouseAds>(engine, HouseAds::Drawing::On, [this] { return now; });
        // The pointer is taken before the move empties provider. Ads owns the object afterwards,
        // so house must not be used once another provider has been set.
        house = provider.get();
        ads.setProvider(std::move(provider));
    }

    void frame() { engine.runFrame(1.0 / 60.0); }
    // Dereferences the result of find, so the path must name an existing object; a check for
    // absence calls engine.find directly.
    GameObject& part(const char* path) { return *engine.find(std::string("HouseAds/") + path); }
    Vec2 centreOf(GameObject& o) {
        const UiRect r = engine.service<UiSystem>().screenRect(RectTransform::of(o));
        return {r.x + r.width / 2, r.y + r.height / 2};
    }

    Engine engine;
    // Bound from engine, which therefore has to be declared first.
    Ads& ads = engine.service<Ads>();
    HouseAds* house = nullptr;
    double now = 1000;
};

TEST_F(HouseAdsRun, TheCardShowsAtMostOnceEveryThreeMinutesAndEveryRequestIsCounted) {
    ads.showFullscreen();
    EXPECT_TRUE(house->cardOpen());
    part("Card/Panel/Close").getComponent<Button>()->click();
    EXPECT_FALSE(house->cardOpen());
    // One second short of the gap, counted from the card shown at 1000.
    now += HouseAds::kCardGapSeconds - 1;
    ads.showFullscreen();  // too soon, though the card was closed
    EXPECT_FALSE(house->cardOpen());
    // Exactly kCardGapSeconds after the first card: the limit itself already allows a new one.
    now += 1;
    ads.showFullscreen();
    EXPECT_TRUE(house->cardOpen());
    // Far past the gap, so only the open card can be the reason for a refusal.
    now += 2 * HouseAds::kCardGapSeconds;
    ads.showFullscreen();  // the card is still up: not shown again
    EXPECT_EQ(ads.fullscreenRequests(), 4);
    EXPECT_EQ(ads.fullscreenShown(), 2);
    ASSERT_EQ(ads.requests().size(), 4u);
    EXPECT_TRUE(ads.requests()[0].shown);
    EXPECT_FALSE(ads.requests()[1].shown);
    EXPECT_TRUE(ads.requests()[2].shown);
    EXPECT_FALSE(ads.requests()[3].shown);
}

TEST_F(HouseAdsRun, TheCardTakesClicksUntilClosedAndBannersLetThemThrough) {
    GameObject& canvas = engine.createObject("Canvas");
    canvas.addComponent<Canvas>();
    RectTransform::of(canvas);
    GameObject& corner = engine.createObject("Corner", &canvas);
    RectTransform::of(corner).place({0, 1}, {16, -16}, {200, 50});  // right under the top-left banner
    corner.addComponent<Image>();
    int clicks = 0;
    corner.addComponent<Button>().addListener([&] { ++clicks; });
    UiSystem& ui = engine.service<UiSystem>();

    ads.showBanner(BannerSlot::TopLeft);
    EXPECT_TRUE(part("TopLeftBanner").activeInHierarchy());
    // This point lies on the button and under the banner, so the count rises only if the banner
    // ignores clicks.
    ui.clickAt({60, 40});
    EXPECT_EQ(clicks, 1);

    ads.showFullscreen();
    ui.clickAt({60, 40});
    EXPECT_EQ(clicks, 1) << "the card lets a click through to the game";
    // Goes through the UI's own hit test at screen coordinates, unlike a direct click() on the
    // button, so it also shows the card's button can be reached.
    ui.clickAt(centreOf(part("Card/Panel/Close")));
    EXPECT_FALSE(house->cardOpen());
    ui.clickAt({60, 40});
    EXPECT_EQ(clicks, 2);
}

TEST_F(HouseAdsRun, BannersFollowTheRequestsAndSurviveSceneLoads) {
    ads.showBanner(BannerSlot::TopLeft);
    ads.showBanner(BannerSlot::Box, 0);
    // Promotions are compared by address here and below: the same pointer means the same
    // promotion.
    const HousePromo* first = house->banner(BannerSlot::TopLeft);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(house->banner(BannerSlot::Box), first) << "two banners at once promote two things";
    EXPECT_EQ(part("TopLeftBanner/Title").getComponent<Text>()->text(), first->title);
    EXPECT_GT(RectTransform::of(part("BoxBanner")).anchorMin().x, 0.5f);
    // Position 1 moves the box to the left half of the screen; position 0 had put it on the right.
    ads.showBanner(BannerSlot::Box, 1);
    EXPECT_LT(RectTransform::of(part("BoxBanner")).anchorMin().x, 0.5f);

    engine.loadScene(1);
    frame();
    EXPECT_TRUE(part("TopLeftBanner").activeInHierarchy());
    ads.showBanner(BannerSlot::TopLeft);
    EXPECT_EQ(house->banner(BannerSlot::TopLeft), first) << "asked again, a banner keeps its promotion";
    ads.hideBanner(BannerSlot::TopLeft);
    ads.hideBanner(BannerSlot::Box);
    EXPECT_FALSE(part("TopLeftBanner").activeInHierarchy());
    EXPECT_FALSE(part("BoxBanner").activeInHierarchy());
    EXPECT_EQ(house->banner(BannerSlot::TopLeft), nullptr);
    EXPECT_FALSE(ads.bannerShown(BannerSlot::TopLeft));
}

TEST_F(HouseAdsRun, ANewProviderTakesOverTheBannersAndTheOldDrawingGoes) {
    ads.showBanner(BannerSlot::Box, 1);
    frame();
    ASSERT_TRUE(engine.find("HouseAds"));
    // The new provider draws nothing, so a HouseAds object found after the switch could only be
    // the old one's.
    auto next = std::make_unique<HouseAds>(engine, HouseAds::Drawing::Off, [this] { return now; });
    HouseAds* headless = next.get();
    ads.setProvider(std::move(next));
    frame();
    EXPECT_FALSE(engine.find("HouseAds")) << "the old provider's canvas stays behind";
    // The box was requested before this provider existed, so Ads must have passed the standing
    // request on to it.
    EXPECT_NE(headless->banner(BannerSlot::Box), nullptr);
    EXPECT_EQ(headless->view(), nullptr);
}

TEST(HouseAds, WithoutDrawingTheSameRuleDecidesAndNothingIsMade) {
    Engine engine;
    // Starting at zero checks that a provider which has shown nothing does not take time 0 for a
    // recent card.
    double now = 0;
    HouseAds house(engine, HouseAds::Drawing::Off, [&] { return now; });
    EXPECT_TRUE(house.showFullscreen());
    // No card is ever open without drawing, so the refusal that follows comes from the time gap
    // alone.
    EXPECT_FALSE(house.cardOpen());
    EXPECT_FALSE(house.showFullscreen());
    now = HouseAds::kCardGapSeconds;
    EXPECT_TRUE(house.showFullscreen());
    house.setBanner(BannerSlot::TopLeft, true, 0);
    EXPECT_NE(house.banner(BannerSlot::TopLeft), nullptr);
    std::size_t objects = 0;
    engine.forEachObject([&](GameObject&) { ++objects; });
    EXPECT_EQ(objects, 0u);
}

}
}
