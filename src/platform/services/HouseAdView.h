#pragma once
// Draws the house ads with the UI toolkit, on a canvas of their own above the game's, on an
// object that survives scene loads. Built on first use. Banners let the pointer through to the
// game beneath; the full-screen card takes every click until its close button is pressed.
#include "platform/core/Ref.h"
#include "platform/services/Ads.h"

namespace trelm {

class Engine;
class GameObject;
class Text;
struct HousePromo;

class HouseAdView {
public:
    // Sorting order of the ads' canvas: above any canvas of the game.
    static constexpr int kSortingOrder = 1000;

    explicit HouseAdView(Engine& engine);
    // Removes what it drew.
    ~HouseAdView();
    HouseAdView(const HouseAdView&) = delete;
    HouseAdView& operator=(const HouseAdView&) = delete;

    // Shows `promo` in the slot; the box goes at the right (position 0, and any unknown one) or
    // at the left (position 1) of the screen, centred vertically.
    void showBanner(BannerSlot slot, int position, const HousePromo& promo);
    void hideBanner(BannerSlot slot);
    // Opens the full-screen card with `promo`.
    void showCard(const HousePromo& promo);
    void hideCard();
    bool cardShown() const;

    // The ads' canvas object, once built.
    GameObject* root() const { return root_.get(); }

private:
    struct Slot {
        Ref<GameObject> object;
        Ref<Text> title;
        Ref<Text> line;
    };
    void build();
    Slot& slot(BannerSlot s) { return s == BannerSlot::TopLeft ? topLeft_ : box_; }

    Engine& engine_;
    Ref<GameObject> root_;
    Slot topLeft_;
    Slot box_;
    Slot card_;
};

}
