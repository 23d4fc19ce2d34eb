/*
 * Keeps one list of the active spots per engine, and places the strip anew from the last entry
 * after every enable and disable.
 */
#include "effects/BannerSpot.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace trelm {

void BannerSpot::declare(Declare<BannerSpot>& d) { d.field("position", &BannerSpot::position); }

void BannerSpot::onEnable() {
    std::vector<BannerSpot*>& spots = active_(engine());
    // A spot already listed keeps its place in the order.
    if (std::find(spots.begin(), spots.end(), this) == spots.end()) spots.push_back(this);
    placeFromTop(engine());
}

void BannerSpot::onDisable() {
    // Erased by value, since a spot below the last may go first; the last one's position is then
    // simply set again.
    std::erase(active_(engine()), this);
    placeFromTop(engine());
}

void BannerSpot::placeFromTop(Engine& engine) {
    // The engine may be closing down, its services gone already.
    Ads* ads = engine.findService<Ads>();
    if (!ads) return;
    const std::vector<BannerSpot*>& spots = active_(engine);
    ads->placeBanner(BannerSlot::TopLeft, spots.empty() ? kBannerTopLeft : spots.back()->position);
}

}
