/*
 * Keeps what the game has asked of its ads and passes the requests on to a replaceable provider.
 * Each slot's state is stored here as well as sent, which lets a new provider be brought up to
 * date and lets queries be answered without asking it.
 */
#include "platform/services/Ads.h"

#include "platform/services/HouseAds.h"

namespace trelm {

std::string_view bannerName(BannerSlot slot) { return slot == BannerSlot::TopLeft ? "topleft" : "box"; }

bool bannerSlotNamed(std::string_view name, BannerSlot& slot) {
    for (BannerSlot s : {BannerSlot::TopLeft, BannerSlot::Box})
        if (bannerName(s) == name) {
            slot = s;
            return true;
        }
    // An unknown name leaves the caller's slot as it was.
    return false;
}

Ads::Ads(Engine& engine) : engine_(engine), provider_(std::make_unique<HouseAds>(engine, HouseAds::Drawing::Off)) {}

Ads::~Ads() = default;

void Ads::showFullscreen() {
    ++fullscreenRequests_;
    const bool shown = provider_->showFullscreen();
    if (shown) ++fullscreenShown_;
    record({AdRequest::Kind::Fullscreen, BannerSlot::TopLeft, 0, shown});
}

void Ads::showBanner(BannerSlot slot, int position) {
    banner(slot) = {true, position};
    provider_->setBanner(slot, true, position);
    record({AdRequest::Kind::ShowBanner, slot, position, false});
}

void Ads::hideBanner(BannerSlot slot) {
    // The position stays stored, so bannerPosition still reports it while the banner is hidden.
    banner(slot).shown = false;
    provider_->setBanner(slot, false, 0);
    record({AdRequest::Kind::HideBanner, slot, 0, false});
}

void Ads::placeBanner(BannerSlot slot, int position) {
    Banner& b = banner(slot);
    if (b.position == position) return;
    b.position = position;
    // A hidden banner only remembers its new place; telling the provider would show it.
    if (b.shown) provider_->setBanner(slot, true, position);
}

bool Ads::bannerShown(BannerSlot slot) const { return (slot == BannerSlot::TopLeft ? topLeft_ : box_).shown; }

void Ads::setProvider(std::unique_ptr<AdProvider> provider) {
    // A null provider is ignored, as the other methods use provider_ unchecked.
    if (!provider) return;
    provider_ = std::move(provider);
    // The new provider starts with the banners the game has asked for so far.
    for (BannerSlot slot : {BannerSlot::TopLeft, BannerSlot::Box})
        if (banner(slot).shown) provider_->setBanner(slot, true, banner(slot).position);
}

void Ads::record(AdRequest request) {
    // Dropping half at once makes the shift rare: at 1000 the oldest 500 go, and the new request
    // makes 501.
    if (requests_.size() >= kKeptRequests) requests_.erase(requests_.begin(), requests_.begin() + kKeptRequests / 2);
    requests_.push_back(request);
}

}
