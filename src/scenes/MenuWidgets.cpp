/*
 * Builds the parts of the menu screens as small trees of scene objects, each under a parent the
 * caller passes in, and hands back the object or component to work on further. The layout goes
 * through layer and element, and panels, buttons, titles and dialogs are put together from those
 * and from each other. Rounded shapes come from roundedTexture, which paints a white or grey shape
 * once per size and keeps it; the fill colour is a tint on the image, so differently coloured
 * pieces share one texture. Children are made from back to front: shadow, face, then text.
 */
#include "scenes/MenuWidgets.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <tuple>

#include "platform/i18n/Marker.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace trelm::menu {
namespace {

// The wish for every panel and button; roundedTexture cuts it to half the shorter side. A 30 x 30
// dot thus gets 15 and turns out round.
constexpr int kCornerRadius = 16;
constexpr Vec2 kShadowOffset{0, -5};

// Coverage of the rounded rectangle at pixel centre (x, y): 1 inside, 0 outside, a one-pixel ramp
// on the edge so the corners come out smooth.
float coverage(float x, float y, float w, float h, float r) {
    // The nearest point of the inner rectangle, which lies r in from each side. Needs r to be at
    // most half of w and h, or the clamp's bounds would cross.
    const float cx = std::clamp(x, r, w - r), cy = std::clamp(y, r, h - r);
    const float d = std::hypot(x - cx, y - cy) - r;
    // With w = h = 100 and r = 16, the corner pixel (0.5, 0.5) is 21.9 from (16, 16), so d is 5.9
    // and the result 0. At (0.5, 50) d is -0.5 and the result exactly 1, so straight edges stay
    // sharp.
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

// Canvas units to whole texture pixels, one for one, and at least 4 so that a very thin piece
// still gets a usable texture.
int pixels(float units) { return std::max(4, static_cast<int>(std::lround(units))); }

}

std::shared_ptr<Texture> roundedTexture(int width, int height, int radius, bool raised) {
    static std::map<std::tuple<int, int, int, bool>, std::shared_ptr<Texture>> made;
    // A reference into the map: a new key starts as a null pointer, and the assignment at the end
    // fills that same entry. All callers with this key share the texture.
    auto& t = made[{width, height, radius, raised}];
    if (t) return t;
    TextureData data = TextureData::blank(width, height);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // Keeps the radius within half of each side, as coverage needs.
    const float r = static_cast<float>(std::min({radius, width / 2, height / 2}));
    for (int y = 0; y < height; ++y) {
        // Raised: light from above, a little darker towards the bottom edge, and a thin lip.
        float shade = 1.0f;
        if (raised) {
            // For a height of 100, row 50 gets 0.91; row 96, in the lip, gets 0.827 x 0.8 = 0.66,
            // a grey of 169.
            shade = 1.0f - 0.18f * static_cast<float>(y) / h;
            if (y >= height - 4) shade *= 0.8f;
        }
        const auto grey = static_cast<std::uint8_t>(std::lround(shade * 255.0f));
        const float py = static_cast<float>(y) + 0.5f;
        // For a height of 64 and r = 16 these are rows 0 to 15 and 48 to 63.
        const bool cornerRow = py < r || py > h - r;
        std::uint8_t* row = &data.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4];
        for (int x = 0; x < width; ++x) {
            const float px = static_cast<float>(x) + 0.5f;
            // Only the corners need the distance; everything between them is fully covered.
            const float a = cornerRow && (px < r || px > w - r) ? coverage(px, py, w, h, r) : 1.0f;
            std::uint8_t* p = row + static_cast<std::size_t>(x) * 4;
            p[0] = p[1] = p[2] = grey;
            p[3] = static_cast<std::uint8_t>(std::lround(a * 255.0f));
        }
    }
    // Sampled like the font atlas (clamped, smooth, no smaller copies): the UI draws them no
    // smaller than half size, and one way of sampling keeps the software renderer's shaders few.
    t = std::make_shared<Texture>("Rounded" + std::to_string(width) + "x" + std::to_string(height), std::move(data),
                                  TextureSampling{false, true, false});
    return t;
}

GameObject& screen(Scene& scene, const char* name) {
    GameObject& o = scene.create(name);
    Canvas& c = o.addComponent<Canvas>();
    c.setReferenceResolution({1280, 720});
    c.setMatchWidthOrHeight(0.5f);
    RectTransform::of(o);
    o.addComponent<FocusScope>();
    return o;
}

GameObject& layer(Scene& scene, GameObject& parent, const std::string& name) {
    GameObject& o = scene.create(name, &parent);
    RectTransform::of(o).stretch();
    return o;
}

GameObject& element(Scene& scene, GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size) {
    GameObject& o = scene.create(name, &parent);
    RectTransform::of(o).place(anchor, position, size);
    return o;
}

GameObject& panel(Scene& scene, GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                  Color fill) {
    GameObject& o = element(scene, parent, name, anchor, position, size);
    Image& image = o.addComponent<Image>();
    // The image still takes the pointer, so a panel laid over a button needs its raycast target
    // turned off, as the level locks do.
    image.setSprite(roundedTexture(pixels(size.x), pixels(size.y), kCornerRadius, false));
    image.setColor(fill);
    return o;
}

GameObject& backdrop(Scene& scene, GameObject& parent, const std::string& name, float alpha) {
    GameObject& o = layer(scene, parent, name);
    // Dims the notch's side of the screen too, not only the part the buttons keep to.
    RectTransform::of(o).setCoversInsets(true);
    o.addComponent<Image>().setColor({0.01f, 0.02f, 0.05f, alpha});
    return o;
}

Text& label(Scene& scene, GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
            const std::string& text, float fontSize, Color colour, TextAlign align) {
    Text& t = element(scene, parent, name, anchor, position, size).addComponent<Text>();
    t.setText(text);
    t.setFontSize(fontSize);
    t.setColor(colour);
    t.setAlignment(align, TextVAlign::Middle);
    t.setRaycastTarget(false);
    return t;
}

Text& title(Scene& scene, GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
            const std::string& text, float fontSize, Color colour, TextAlign align) {
    // One eighteenth of the type size but no less than 2 units: size 56 drops 3.1, size 34 would
    // drop 1.9 and gets 2.
    const float drop = std::max(2.0f, fontSize / 18.0f);
    // A separate text with its own copy of the words. Whoever changes the returned title later
    // must change this sibling too, as the set tabs do with "Name" and "NameShadow".
    label(scene, parent, name + "Shadow", anchor, position + Vec2(drop, -drop), size, text, fontSize,
          {0.02f, 0.03f, 0.08f, 0.75f}, align);
    return label(scene, parent, name, anchor, position, size, text, fontSize, colour, align);
}

Button& button(Scene& scene, GameObject& parent, const std::string& name, const std::string& text, Vec2 anchor,
               Vec2 position, Vec2 size, Color fill, float fontSize) {
    // The shadow is the button's own first child, so it hides, scales and moves with it.
    GameObject& o = element(scene, parent, name, anchor, position, size);
    GameObject& shadow = element(scene, o, "Shadow", {0.5f, 0.5f}, kShadowOffset, size);
    Image& dark = shadow.addComponent<Image>();
    dark.setSprite(roundedTexture(pixels(size.x), pixels(size.y), kCornerRadius, false));
    dark.setColor({0, 0, 0, 0.35f});
    dark.setRaycastTarget(false);
    GameObject& face = element(scene, o, "Face", {0.5f, 0.5f}, {0, 0}, size);
    Image& image = face.addComponent<Image>();
    image.setSprite(roundedTexture(pixels(size.x), pixels(size.y), kCornerRadius, true));
    image.setColor(fill);
    image.setRaycastTarget(false);
    // Leaves 8 units free on each side of the face.
    label(scene, o, "Label", {0.5f, 0.5f}, {0, 2}, size - Vec2(16, 0), text, fontSize);
    // The element itself catches the pointer over its whole rectangle and tints the face.
    Image& hit = o.addComponent<Image>();
    // Fully transparent, so the tint has to go to the face: on this image it would not show.
    hit.setColor({1, 1, 1, 0});
    Button& b = o.addComponent<Button>();
    b.setTargetGraphic(&image);
    return b;
}

Image& bar(Scene& scene, GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
           Color fill, float amount) {
    GameObject& track = element(scene, parent, name, anchor, position, size);
    Image& back = track.addComponent<Image>();
    back.setColor({0.22f, 0.25f, 0.33f, 0.85f});
    back.setRaycastTarget(false);
    // Stretched over the whole track; the fill amount, not the size, sets how much of it shows.
    GameObject& filled = layer(scene, track, "Fill");
    Image& image = filled.addComponent<Image>();
    image.setColor(fill);
    image.setType(ImageType::Filled);
    image.setFillMethod(FillMethod::Horizontal);
    image.setFillAmount(amount);
    image.setRaycastTarget(false);
    return image;
}

GameObject& dialog(Scene& scene, GameObject& parent, const std::string& name, const std::string& heading, Vec2 size,
                   Button** close) {
    GameObject& root = layer(scene, parent, name);
    backdrop(scene, root);
    GameObject& box = panel(scene, root, "Panel", {0.5f, 0.5f}, {0, 0}, size);
    // The heading ends 80 units below the top and the close button 92 above the bottom, so a
    // dialog 400 high has 228 left for its content.
    title(scene, box, "Heading", {0.5f, 1}, {0, -24}, {size.x - 40, 56}, heading, size::Heading);
    Button& x = button(scene, box, "Close", N_("Close"), {0.5f, 0}, {0, 28}, {220, 64}, colour::Quiet);
    // Closing only hides the dialog, so the same objects show again when a button sets the root
    // active.
    x.addBinding(OpBinding::toObject(root, "SetActive", false));
    FocusScope& scope = root.addComponent<FocusScope>();
    scope.cancel = Ref<Button>(x);
    if (close) *close = &x;
    root.setActive(false);
    return root;
}

// Relies on the name dialog() gives its box; rename both together.
GameObject& dialogPanel(GameObject& dialog) { return dialog.requireChild("Panel"); }

}
