#pragma once
// Advertising: the top-left banner, the box banner and a generic full-screen ad. Requests go to a
// provider behind AdProvider; every request is recorded whether the provider showed anything or
// not, and the game never waits for an answer. Until the application installs another provider,
// the game's own house ads decide what would show, without drawing anything.
#include <memory>
#include <string_view>
#include <vector>

namespace trelm {

class Engine;

enum class BannerSlot { TopLeft, Box };
// Places of the top-left strip: its corner (the default), or another edge's for a screen that
// keeps the corner for itself.
inline constexpr int kBannerTopLeft = 0;
inline constexpr int kBannerBottomCentre = 1;
inline constexpr int kBannerTopCentre = 2;
inline constexpr int kBannerTopRight = 3;
inline constexpr int kBannerBottomLeft = 4;  // raised off the very corner, which the frame-rate readout keeps

// Name of a slot as scenarios write it ("topleft", "box").
std::string_view bannerName(BannerSlot slot);
// The slot a scenario name stands for; false when it names none.
bool bannerSlotNamed(std::string_view name, BannerSlot& slot);

// What shows ads: the desktop's house ads, a recording stand-in in tests.
class AdProvider {
public:
    virtual ~AdProvider() = default;
    // Shows a full-screen ad if one is ready; true when one is shown.
    virtual bool showFullscreen() = 0;
    // Shows or hides a banner; `position` places it (0: the default place).
    virtual void setBanner(BannerSlot slot, bool shown, int position) = 0;
};

// One request as the game made it, and whether a full-screen one was shown.
struct AdRequest {
    enum class Kind { Fullscreen, ShowBanner, HideBanner } kind;
    BannerSlot slot = BannerSlot::TopLeft;  // banners only
    int position = 0;                       // banners only
    bool shown = false;                     // full-screen only: the provider showed one
};

class Ads {
public:
    // Requests kept for requests(); the counts cover the whole run regardless.
    static constexpr std::size_t kKeptRequests = 1000;

    explicit Ads(Engine& engine);
    ~Ads();

    // Asks for the generic full-screen ad.
    void showFullscreen();
    // Asks for a banner at `position`.
    void showBanner(BannerSlot slot, int position = 0);
    // Hides a banner.
    void hideBanner(BannerSlot slot);
    // Moves a banner to `position` without showing or hiding it; a banner shown later appears
    // there until a show asks for another place.
    void placeBanner(BannerSlot slot, int position);
    // Where the banner is (or would be) placed.
    int bannerPosition(BannerSlot slot) const { return (slot == BannerSlot::TopLeft ? topLeft_ : box_).position; }

    // Full-screen requests so far this run.
    int fullscreenRequests() const { return fullscreenRequests_; }
    // Full-screen ads the provider actually showed.
    int fullscreenShown() const { return fullscreenShown_; }
    // Whether the banner is shown now (as requested).
    bool bannerShown(BannerSlot slot) const;
    // The latest requests, oldest first.
    const std::vector<AdRequest>& requests() const { return requests_; }

    // Replaces the provider (a recording one until set).
    void setProvider(std::unique_ptr<AdProvider> provider);
    AdProvider& provider() { return *provider_; }

private:
    void record(AdRequest request);

    Engine& engine_;
    std::unique_ptr<AdProvider> provider_;
    std::vector<AdRequest> requests_;
    struct Banner {
        bool shown = false;
        int position = 0;
    };
    Banner& banner(BannerSlot slot) { return slot == BannerSlot::TopLeft ? topLeft_ : box_; }

    int fullscreenRequests_ = 0;
    int fullscreenShown_ = 0;
    Banner topLeft_;
    Banner box_;
};

}
