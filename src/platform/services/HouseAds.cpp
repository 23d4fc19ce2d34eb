/*
 * Chooses which promotion appears and when, and leaves drawing to an optional view. The card and
 * both banner slots draw from one rotation, so a promotion used by one moves the others along.
 * Slot pointers refer to the static table and stay valid for the whole run; null marks an empty
 * slot.
 */
#include "platform/services/HouseAds.h"

#include <chrono>

#include "platform/i18n/Marker.h"
#include "platform/services/HouseAdView.h"

namespace trelm {
namespace {

constexpr HousePromo kPromos[] = {
    {N_("Robot mode"), N_("Turn your bus into a robot and fight on foot")},
    {N_("Take to the sky"), N_("Lift the bus off the road and hunt jets over the city")},
    {N_("Mission set 2"), N_("Finish level 10 to open ten harder levels")},
    {N_("New vehicles"), N_("Spend your coins on faster, tougher buses")},
    {N_("Daily reward"), N_("Come back every day for coins and robots")},
};

double steadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}

std::span<const HousePromo> housePromos() { return kPromos; }

HouseAds::HouseAds(Engine& engine, Drawing drawing, Clock clock)
    : clock_(clock ? std::move(clock) : Clock(steadySeconds)),
      view_(drawing == Drawing::On ? std::make_unique<HouseAdView>(engine) : nullptr) {}

HouseAds::~HouseAds() = default;

const HousePromo& HouseAds::nextPromo() {
    const HousePromo& p = kPromos[nextPromo_];
    // Wraps after the last entry: with five promotions, index 4 is followed by 0.
    nextPromo_ = (nextPromo_ + 1) % std::size(kPromos);
    return p;
}

bool HouseAds::showFullscreen() {
    const double now = clock_();
    if (cardOpen()) return false;
    // The gap runs from the card's opening, not its closing: opened at 100, it is refused at 279
    // and allowed at 280. A refusal neither restarts the gap nor uses up a promotion.
    if (lastCard_ && now - *lastCard_ < kCardGapSeconds) return false;
    lastCard_ = now;
    const HousePromo& promo = nextPromo();
    if (view_) view_->showCard(promo);
    return true;
}

void HouseAds::setBanner(BannerSlot slot, bool shown, int position) {
    // A reference to the member pointer, so the assignments below change the slot itself.
    const HousePromo*& current = slot == BannerSlot::TopLeft ? topLeft_ : box_;
    if (!shown) {
        current = nullptr;
        if (view_) view_->hideBanner(slot);
        return;
    }
    // A banner asked for again keeps its promotion; a new one takes the next.
    if (!current) current = &nextPromo();
    // Runs for a banner already showing too, so a changed position takes effect.
    if (view_) view_->showBanner(slot, position, *current);
}

bool HouseAds::cardOpen() const { return view_ && view_->cardShown(); }

void HouseAds::closeCard() {
    if (view_) view_->hideCard();
}

const HousePromo* HouseAds::banner(BannerSlot slot) const { return slot == BannerSlot::TopLeft ? topLeft_ : box_; }

}
