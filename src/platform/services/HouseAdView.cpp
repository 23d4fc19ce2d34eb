#include "platform/services/HouseAdView.h"

#include "platform/core/Engine.h"
#include "platform/i18n/Marker.h"
#include "platform/services/HouseAds.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace trelm {
namespace {

constexpr Color kNight{0.07f, 0.10f, 0.19f, 0.94f};
constexpr Color kGold{1.0f, 0.80f, 0.22f, 1};
constexpr Color kWhite{0.96f, 0.96f, 0.98f, 1};
constexpr Color kTagInk{0.10f, 0.10f, 0.12f, 1};

// Positions are offsets from the anchor, with y growing upwards: anchor {0, 1} is the parent's top
// left corner, and {16, -16} from there is 16 to the right and 16 down.
GameObject& element(Engine& engine, const char* name, GameObject& parent, Vec2 anchor, Vec2 position, Vec2 size) {
    GameObject& o = engine.createObject(name, &parent);
    RectTransform::of(o).place(anchor, position, size);
    return o;
}

// catchesPointer decides whether the pointer stops at this image or goes on to what lies beneath.
// A banner part passing true would block the game under it.
Image& fill(GameObject& o, Color colour, bool catchesPointer) {
    Image& i = o.addComponent<Image>();
    i.setColor(colour);
    i.setRaycastTarget(catchesPointer);
    return i;
}

Text& label(Engine& engine, const char* name, GameObject& parent, Vec2 anchor, Vec2 position, Vec2 size, float fontSize,
            Color colour, TextAlign align = TextAlign::Left) {
    Text& t = element(engine, name, parent, anchor, position, size).addComponent<Text>();
    t.setFontSize(fontSize);
    t.setColor(colour);
    t.setAlignment(align, TextVAlign::Middle);
    // Labels let the pointer through, so a click on a button's caption reaches the button's own
    // image.
    t.setRaycastTarget(false);
    return t;
}

// The small "Ad" mark every house ad carries, so it never passes for the game's own screen.
void adTag(Engine& engine, GameObject& parent, Vec2 anchor, Vec2 position) {
    GameObject& tag = element(engine, "AdTag", parent, anchor, position, {40, 22});
    fill(tag, kGold, false);
    label(engine, "Label", tag, {0.5f, 0.5f}, {0, 0}, {40, 22}, 15, kTagInk, TextAlign::Center).setText(N_("Ad"));
}

}

HouseAdView::HouseAdView(Engine& engine) : engine_(engine) {}

// The handle is empty when nothing was ever shown, and then there is nothing to remove.
HouseAdView::~HouseAdView() {
    if (root_) engine_.destroy(*root_);
}

void HouseAdView::build() {
    if (root_) return;
    Engine& e = engine_;
    GameObject& root = e.createObject("HouseAds");
    // Scaled as the game's canvases are, so a banner keeps its share of the screen at every size
    // and the places the scenes leave free for it stay free.
    Canvas& canvas = root.addComponent<Canvas>();
    canvas.setSortingOrder(kSortingOrder);
    canvas.setReferenceResolution({1280, 720});
    canvas.setMatchWidthOrHeight(0.5f);
    RectTransform::of(root);
    e.dontDestroyOnLoad(root);
    root_ = Ref<GameObject>(root);

    // The top-left strip, a classic 468 by 60 banner.
    GameObject& strip = element(e, "TopLeftBanner", root, {0, 1}, {16, -16}, {468, 60});
    fill(strip, kNight, false);
    adTag(e, strip, {0, 1}, {8, -8});
    topLeft_ = {Ref<GameObject>(strip),
                Ref<Text>(label(e, "Title", strip, {0, 1}, {56, -4}, {404, 28}, 20, kGold)),
                Ref<Text>(label(e, "Line", strip, {0, 1}, {56, -30}, {404, 26}, 15, kWhite))};

    // The box, a 300 by 250 rectangle beside whatever panel asked for it.
    GameObject& box = element(e, "BoxBanner", root, {1, 0.5f}, {-24, 0}, {300, 250});
    fill(box, kNight, false);
    adTag(e, box, {0, 1}, {10, -10});
    Text& brand = label(e, "Brand", box, {0.5f, 1}, {0, -44}, {280, 50}, 40, kGold, TextAlign::Center);
    brand.setText("TRELM");
    box_ = {Ref<GameObject>(box), Ref<Text>(label(e, "Title", box, {0.5f, 1}, {0, -104}, {280, 40}, 26, kWhite, TextAlign::Center)),
            Ref<Text>(label(e, "Line", box, {0.5f, 1}, {0, -164}, {270, 70}, 18, kWhite, TextAlign::Center))};

    // The card: a dim layer over the whole screen that takes every click, and the card on it.
    GameObject& layer = e.createObject("Card", &root);
    RectTransform::of(layer).stretch();
    RectTransform::of(layer).setCoversInsets(true);
    fill(layer, {0, 0, 0, 0.78f}, true);
    GameObject& card = element(e, "Panel", layer, {0.5f, 0.5f}, {0, 0}, {760, 440});
    fill(card, kNight, true);
    adTag(e, card, {0, 1}, {14, -14});
    Text& cardBrand = label(e, "Brand", card, {0.5f, 1}, {0, -56}, {700, 80}, 64, kGold, TextAlign::Center);
    cardBrand.setText("TRELM");
    Text& title = label(e, "Title", card, {0.5f, 1}, {0, -150}, {700, 56}, 38, kWhite, TextAlign::Center);
    Text& line = label(e, "Line", card, {0.5f, 1}, {0, -226}, {660, 80}, 24, kWhite, TextAlign::Center);
    GameObject& close = element(e, "Close", card, {0.5f, 0}, {0, 32}, {220, 64});
    fill(close, kGold, true);
    label(e, "Label", close, {0.5f, 0.5f}, {0, 0}, {220, 64}, 28, kTagInk, TextAlign::Center).setText(N_("Close"));
    // The button holds the card by handle, so a click after the view is gone does nothing.
    Button& closeButton = close.addComponent<Button>();
    closeButton.addListener([cardLayer = Ref<GameObject>(layer)] {
        if (cardLayer) cardLayer->setActive(false);
    });
    // The card takes the keys too: drawn over the game's canvases, it holds the focus while it is
    // up, so Enter or Escape (A or start) closes it and nothing beneath is pressed unseen.
    FocusScope& scope = layer.addComponent<FocusScope>();
    scope.firstSelected = closeButton;
    scope.cancel = closeButton;
    card_ = {Ref<GameObject>(layer), Ref<Text>(title), Ref<Text>(line)};

    strip.setActive(false);
    box.setActive(false);
    layer.setActive(false);
}

void HouseAdView::showBanner(BannerSlot s, int position, const HousePromo& promo) {
    build();
    Slot& at = slot(s);
    at.title->setText(std::string(promo.title));
    at.line->setText(std::string(promo.line));
    if (s == BannerSlot::TopLeft) {
        // The strip's usual corner, or the middle of the bottom or top edge where a screen keeps
        // the corner for itself.
        struct Place {
            Vec2 anchor, offset;
        };
        Place place{{0, 1}, {16, -16}};
        switch (position) {
        case kBannerBottomCentre: place = {{0.5f, 0}, {0, 16}}; break;
        case kBannerTopCentre: place = {{0.5f, 1}, {0, -16}}; break;
        case kBannerTopRight: place = {{1, 1}, {-16, -16}}; break;
        case kBannerBottomLeft: place = {{0, 0}, {16, 48}}; break;
        default: break;
        }
        RectTransform::of(*at.object).place(place.anchor, place.offset, {468, 60});
    }
    if (s == BannerSlot::Box) {
        const bool left = position == 1;
        RectTransform::of(*at.object).place(left ? Vec2(0, 0.5f) : Vec2(1, 0.5f), left ? Vec2(24, 0) : Vec2(-24, 0),
                                            {300, 250});
    }
    at.object->setActive(true);
}

void HouseAdView::hideBanner(BannerSlot s) {
    // Hiding does not build: before the first show the handle is empty and the call does nothing.
    if (Slot& at = slot(s); at.object) at.object->setActive(false);
}

// Calling this while the card is up replaces its texts in place.
void HouseAdView::showCard(const HousePromo& promo) {
    build();
    card_.title->setText(std::string(promo.title));
    card_.line->setText(std::string(promo.line));
    card_.object->setActive(true);
}

void HouseAdView::hideCard() {
    if (card_.object) card_.object->setActive(false);
}

// False before the first build, and again once either hideCard or the close button has deactivated
// the layer.
bool HouseAdView::cardShown() const { return card_.object && card_.object->activeSelf(); }

}
