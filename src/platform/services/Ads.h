#pragma once
// Advertising: the top-left banner, the box banner and a generic full-screen ad. Requests go to a
// provider behind AdProvider; every request is recorded whether the provider showed anything or
// not, and the game never waits for an answer.
#include <memory>
#include <string_view>

namespace trelm {

class Engine;

enum class BannerSlot { TopLeft, Box };

// Name of a slot as scenarios write it ("topleft", "box").
std::string_view bannerName(BannerSlot slot);

// What shows ads: the desktop's house ads, a recording stand-in in tests.
class AdProvider {
public:
    virtual ~AdProvider() = default;
    // Shows a full-screen ad if one is ready; true when one is shown.
    virtual bool showFullscreen() = 0;
    // Shows or hides a banner; `position` places the box banner (0: the default place).
    virtual void setBanner(BannerSlot slot, bool shown, int position) = 0;
};

class Ads {
public:
    explicit Ads(Engine& engine);
    ~Ads();

    // Asks for the generic full-screen ad.
    void showFullscreen();
    // Asks for a banner at `position`.
    void showBanner(BannerSlot slot, int position = 0);
    // Hides a banner.
    void hideBanner(BannerSlot slot);

    // Full-screen requests so far this run.
    int fullscreenRequests() const { return fullscreenRequests_; }
    // Whether the banner is shown now (as requested).
    bool bannerShown(BannerSlot slot) const;

    // Replaces the provider (a recording one until set).
    void setProvider(std::unique_ptr<AdProvider> provider);
    AdProvider& provider() { return *provider_; }

private:
    Engine& engine_;
    std::unique_ptr<AdProvider> provider_;
    int fullscreenRequests_ = 0;
    bool topLeft_ = false;
    bool box_ = false;
};

}
