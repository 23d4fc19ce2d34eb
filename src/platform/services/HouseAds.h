#pragma once
// The game's own ads on the desktop: banners and a closable full-screen card that promote its
// levels and vehicles. The card shows at most once every three minutes of real time, however
// often the game asks; banners show whenever asked. With drawing off (headless runs) the same
// decisions are made and nothing is drawn, so a run records what a player would have seen.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "platform/services/Ads.h"

namespace trelm {

class Engine;
class HouseAdView;

// One promotion: a title and a line under it.
struct HousePromo {
    std::string_view title;
    std::string_view line;
};

// The promotions, taken in turn.
std::span<const HousePromo> housePromos();

class HouseAds : public AdProvider {
public:
    enum class Drawing { Off, On };
    static constexpr double kCardGapSeconds = 180;
    // Seconds of real time from any fixed origin.
    using Clock = std::function<double()>;

    // `clock` defaults to the monotonic clock.
    HouseAds(Engine& engine, Drawing drawing, Clock clock = {});
    ~HouseAds() override;

    // Opens the card unless one is open or the last one opened under three minutes ago.
    bool showFullscreen() override;
    void setBanner(BannerSlot slot, bool shown, int position) override;

    // Whether the card is up (never, with drawing off).
    bool cardOpen() const;
    // Closes the card, as its close button does.
    void closeCard();
    // The promotion in a banner slot now, or nullptr when the slot is empty.
    const HousePromo* banner(BannerSlot slot) const;
    // The view that draws, or nullptr with drawing off.
    HouseAdView* view() const { return view_.get(); }

private:
    const HousePromo& nextPromo();

    Clock clock_;
    std::unique_ptr<HouseAdView> view_;
    std::optional<double> lastCard_;
    std::size_t nextPromo_ = 0;
    const HousePromo* topLeft_ = nullptr;
    const HousePromo* box_ = nullptr;
};

}
