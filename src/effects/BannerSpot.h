#pragma once
// Moves the house-ad strip to a place this screen leaves free while the object is active (the
// driving display owns the top row, the garage its title). Spots stack: the one switched on last
// places the strip, and when it goes the one under it does again, or the strip's own corner when
// none is left, whatever order a scene change takes them down in. It never shows or hides the
// strip: that stays the menus' say.
#include <vector>

#include "platform/core/PerEngine.h"
#include "platform/core/Script.h"
#include "platform/services/Ads.h"

namespace trelm {

class BannerSpot : public Script<BannerSpot> {
public:
    static constexpr const char* kTypeName = "BannerSpot";
    static void declare(Declare<BannerSpot>& d);

    // Where the strip goes (kBannerBottomCentre unless the scene says otherwise).
    int position = kBannerBottomCentre;

    void onEnable() override;
    void onDisable() override;

private:
    static void placeFromTop(Engine& engine);
    static inline PerEngine<std::vector<BannerSpot*>> active_;
};

}
