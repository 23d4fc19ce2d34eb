/*
 * Composes the panels' widgets out of scene objects and UI components. Each builder places its
 * object through element or a stretched RectTransform, then adds an Image or Text, and last the
 * Button or Slider that works on them. The new objects belong to the scene, and callers get
 * references for further set-up.
 */
#include "scenes/PanelWidgets.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/MenuWidgets.h"

namespace trelm::panel {

void roundCorners(Image& image, Vec2 size, int corner, bool raised) {
    // One texture pixel per unit, rounded to the nearest, with a floor of 4: a side of 47.6 gives
    // 48, one of 1.2 gives 4.
    const auto pixels = [](float units) { return std::max(4, static_cast<int>(std::lround(units))); };
    image.setSprite(menu::roundedTexture(pixels(size.x), pixels(size.y), corner, raised));
}

GameObject& element(Scene& scene, const char* name, GameObject& parent, Vec2 anchor, Vec2 position, Vec2 size) {
    GameObject& o = scene.create(name, &parent);
    RectTransform::of(o).place(anchor, position, size);
    return o;
}

Image& fill(GameObject& o, Color c, bool catchesPointer) {
    Image& i = o.addComponent<Image>();
    i.setColor(c);
    i.setRaycastTarget(catchesPointer);
    return i;
}

Text& text(Scene& scene, const char* name, GameObject& parent, Vec2 anchor, Vec2 position, Vec2 size, std::string words,
           float fontSize, Color c, TextAlign align) {
    Text& t = element(scene, name, parent, anchor, position, size).addComponent<Text>();
    t.setText(std::move(words));
    t.setFontSize(fontSize);
    t.setColor(c);
    t.setAlignment(align, TextVAlign::Middle);
    t.setRaycastTarget(false);
    return t;
}

Button& button(Scene& scene, const char* name, GameObject& parent, Vec2 anchor, Vec2 position, Vec2 size,
               std::string label, Color c, Color ink, float fontSize) {
    GameObject& o = element(scene, name, parent, anchor, position, size);
    roundCorners(fill(o, c), size, 12, true);
    // The settings panel finds this child by the name "Label" and uses the result at once, so the
    // name has to stay.
    text(scene, "Label", o, {0.5f, 0.5f}, {0, 0}, size, std::move(label), fontSize, ink, TextAlign::Center);
    return o.addComponent<Button>();
}

Slider& slider(Scene& scene, const char* name, GameObject& parent, Vec2 anchor, Vec2 position, Vec2 size, float min,
               float max) {
    GameObject& track = element(scene, name, parent, anchor, position, size);
    // The track keeps catching the pointer while the fill and handle over it let it through, so a
    // press lands on the object that carries the Slider.
    fill(track, colour::Track);
    GameObject& filled = scene.create("Fill", &track);
    RectTransform::of(filled).stretch();
    fill(filled, colour::Gold, false);
    GameObject& handle = scene.create("Handle", &track);
    RectTransform& h = RectTransform::of(handle);
    h.setSizeDelta({22, 14});
    fill(handle, colour::Ink, false);
    Slider& s = track.addComponent<Slider>();
    s.setMinValue(min);
    s.setMaxValue(max);
    s.setFillRect(&RectTransform::of(filled));
    s.setHandleRect(&h);
    return s;
}

GameObject& popup(Scene& scene, GameObject& canvas, const char* name, Vec2 size, std::string heading, Vec2 offset) {
    GameObject& layer = scene.create(name, &canvas);
    RectTransform::of(layer).stretch();
    RectTransform::of(layer).setCoversInsets(true);
    fill(layer, {0, 0, 0, 0.6f});
    // Only the box moves by the offset; the layer stays stretched over the canvas. As the layer's
    // child the box is shown and hidden with it, and callers look it up as "Box".
    GameObject& box = element(scene, "Box", layer, {0.5f, 0.5f}, offset, size);
    roundCorners(fill(box, colour::Box), size, 16, false);
    // Hangs 18 units below the box's top edge and leaves 20 free on each side: a box 720 wide gets
    // a heading 680 wide.
    text(scene, "Heading", box, {0.5f, 1}, {0, -18}, {size.x - 40, 56}, std::move(heading), 40, colour::Gold,
         TextAlign::Center);
    return layer;
}

}
