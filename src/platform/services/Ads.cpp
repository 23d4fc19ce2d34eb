#include "platform/services/Ads.h"

namespace trelm {
namespace {

// Until a real provider is installed nothing is shown; requests are still counted.
class NoAds : public AdProvider {
public:
    bool showFullscreen() override { return false; }
    void setBanner(BannerSlot, bool, int) override {}
};

}

std::string_view bannerName(BannerSlot slot) { return slot == BannerSlot::TopLeft ? "topleft" : "box"; }

Ads::Ads(Engine& engine) : engine_(engine), provider_(std::make_unique<NoAds>()) {}

Ads::~Ads() = default;

void Ads::showFullscreen() {
    ++fullscreenRequests_;
    provider_->showFullscreen();
}

void Ads::showBanner(BannerSlot slot, int position) {
    (slot == BannerSlot::TopLeft ? topLeft_ : box_) = true;
    provider_->setBanner(slot, true, position);
}

void Ads::hideBanner(BannerSlot slot) {
    (slot == BannerSlot::TopLeft ? topLeft_ : box_) = false;
    provider_->setBanner(slot, false, 0);
}

bool Ads::bannerShown(BannerSlot slot) const { return slot == BannerSlot::TopLeft ? topLeft_ : box_; }

void Ads::setProvider(std::unique_ptr<AdProvider> provider) {
    if (provider) provider_ = std::move(provider);
}

}
