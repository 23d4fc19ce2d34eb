/*
 * Checks the Ads, Analytics and Links services, each taken from a fresh Engine so that counts and
 * records start empty. Ads and Links pass work on to a provider or an opener, and the tests put a
 * recorder in that place to see exactly what gets through. Analytics is read back through its own
 * queries.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/Ads.h"
#include "platform/services/Analytics.h"
#include "platform/services/GameLinks.h"
#include "platform/services/Links.h"
#include "support/LogLines.h"

namespace trelm {
namespace {

// Draws nothing and appends a line for each call to the test's vector. Only a reference is held,
// so the vector must still exist whenever a call arrives.
class Shown : public AdProvider {
public:
    explicit Shown(std::vector<std::string>& seen) : seen_(seen) {}
    bool showFullscreen() override {
        seen_.push_back("fullscreen");
        return true;
    }
    void setBanner(BannerSlot slot, bool shown, int position) override {
        seen_.push_back(std::string(bannerName(slot)) + (shown ? " on " : " off ") + std::to_string(position));
    }

private:
    std::vector<std::string>& seen_;
};

TEST(Ads, RequestsAreCountedWithOrWithoutAProviderAndBannersFollowTheLastRequest) {
    Engine engine;
    Ads& ads = engine.service<Ads>();
    // No provider is set yet, and the request must count all the same.
    ads.showFullscreen();
    EXPECT_EQ(ads.fullscreenRequests(), 1);

    std::vector<std::string> seen;
    ads.setProvider(std::make_unique<Shown>(seen));
    ads.showBanner(BannerSlot::TopLeft);
    ads.hideBanner(BannerSlot::TopLeft);
    ads.showBanner(BannerSlot::Box, 0);
    ads.showFullscreen();
    EXPECT_EQ(ads.fullscreenRequests(), 2);
    EXPECT_FALSE(ads.bannerShown(BannerSlot::TopLeft));
    EXPECT_TRUE(ads.bannerShown(BannerSlot::Box));
    // Only one fullscreen entry: the request made before the provider was set is counted but not
    // replayed to it.
    EXPECT_EQ(seen, (std::vector<std::string>{"topleft on 0", "topleft off 0", "box on 0", "fullscreen"}));
}

TEST(Analytics, CountsEventsAndKeepsTheValueOfTheLastOneOfEachName) {
    Engine engine;
    Analytics& a = engine.service<Analytics>();
    a.levelEvent("GP_Success", 3);
    a.event("Play");
    a.levelEvent("GP_Success", 4);
    a.screenEvent("Exit", "MainMenu");
    EXPECT_EQ(a.count("GP_Success"), 2u);
    EXPECT_EQ(a.last("GP_Success"), "4");
    EXPECT_EQ(a.last("Play"), "");
    // No event of this name was sent, so there is no last value at all.
    EXPECT_EQ(a.last("Level"), std::nullopt);
    EXPECT_EQ(a.events().back().screen, "MainMenu");
}

TEST(Links, OnlyHttpsAddressesReachTheOpener) {
    Engine engine;
    Links& links = engine.service<Links>();
    std::vector<std::string> handed;
    links.setOpener([&](const std::string& url) {
        handed.push_back(url);
        // Accepts whatever it is given, so a false from open() in the table can only come from the
        // check in Links.
        return true;
    });
    const struct {
        const char* url;
        bool opened;
    } cases[] = {
        {"https://example.org/trelm", true}, {"http://example.org", false}, {"file:///etc/passwd", false},
        {"https://", false},                 {"javascript:alert(1)", false}, {" https://example.org", false},
        {"https://example.org/a?b=1#c", true},
        // What an opener or a log line could misread: blanks, quotes, control bytes, a user name.
        {"https://example.org/a b", false},  {"https://example.org/\n--new-window", false},
        {"https://example.org/\"x", false}, {"https://user@example.org/", false},
        {"https:///path", false},            {"HTTPS://example.org", false},
        {"https://example.org/caf\xC3\xA9", false},
    };
    for (const auto& c : cases) EXPECT_EQ(links.open(c.url), c.opened) << c.url;
    // The two accepted rows, in table order; a refused address must not reach the opener.
    EXPECT_EQ(handed, (std::vector<std::string>{"https://example.org/trelm", "https://example.org/a?b=1#c"}));
    EXPECT_EQ(links.opened(), handed);
    // The prefix has 20 characters, so the address is 20 over kMaxLength. Its characters are all
    // acceptable, which leaves length as the only ground for refusal.
    const std::string tooLong = "https://example.org/" + std::string(Links::kMaxLength, 'a');
    EXPECT_FALSE(links.open(tooLong));
}

TEST(Links, ARefusalIsLoggedWithTheAddressMadePrintable) {
    Engine engine;
    engine.log().setEcho(false);
    // The address holds a real escape byte, which the log line must spell out as the four
    // characters \x1b.
    EXPECT_FALSE(engine.service<Links>().open("http://example.org/\x1b[2J"));
    EXPECT_EQ(test::linesAbout(engine.log(), LogLevel::Warning, {"'http://example.org/\\x1b[2J'", "https"}), 1u);
}

TEST(Links, TheGamesOwnPagesAreAllAcceptedAndHeadlessOnlyRecordsThem) {
    Engine engine;
    Links& links = engine.service<Links>();
    // No opener is set here, yet open() must still return true and record the address.
    for (std::string_view url : {links::StorePage, links::MoreGames, links::PrivacyPolicy}) EXPECT_TRUE(links.open(url)) << url;
    EXPECT_EQ(links.opened().size(), 3u);
}

}
}
