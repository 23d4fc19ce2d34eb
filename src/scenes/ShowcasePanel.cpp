/*
 * Lays out a screen with a mission panel in the top left corner, two buttons at the bottom right
 * and a fire button at the bottom left. The text line and the bar are made first, because
 * ShowcaseControls is given references to them and the buttons' bindings then call into it. The
 * fire button goes another way: it feeds an input action instead of a binding.
 */
#include "scenes/ShowcasePanel.h"

#include "platform/i18n/Marker.h"
#include "platform/input/Actions.h"
#include "platform/packages/joystick/VirtualButton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "menus/ShowcaseControls.h"

namespace trelm {
namespace {

// The anchor is also the corner the position counts from, with y upwards. So {0, 1} with {24, -24}
// means 24 in from the left and 24 down from the top, and elements at the right edge need a
// negative x.
GameObject& element(Scene& scene, const char* name, GameObject& parent, Vec2 anchor, Vec2 position, Vec2 size) {
    GameObject& o = scene.create(name, &parent);
    RectTransform::of(o).place(anchor, position, size);
    return o;
}

}

void buildShowcasePanel(Scene& scene) {
    GameObject& canvasObject = scene.create("Canvas");
    canvasObject.addComponent<Canvas>();
    RectTransform::of(canvasObject);

    GameObject& panel = element(scene, "Panel", canvasObject, {0, 1}, {24, -24}, {420, 150});
    panel.addComponent<Image>().setColor({0.06f, 0.08f, 0.12f, 0.78f});

    Text& title = element(scene, "Title", panel, {0, 1}, {20, -14}, {380, 40}).addComponent<Text>();
    title.setText(N_("Trelm: mission 1, level 3"));
    title.setFontSize(28);
    title.setColor({1, 0.85f, 0.25f, 1});

    Text& line = element(scene, "Objective", panel, {0, 1}, {20, -58}, {380, 30}).addComponent<Text>();
    line.setText(N_("Destroy 6 enemy cars"));
    line.setFontSize(20);
    line.setColor({0.95f, 0.95f, 0.95f, 1});

    GameObject& back = element(scene, "HealthBack", panel, {0, 1}, {20, -100}, {380, 26});
    back.addComponent<Image>().setColor({0.2f, 0.2f, 0.22f, 1});
    // Same size as its backing and placed over it, so the uncovered part shows as the empty bar.
    // At 0.5 the green covers 190 of the 380 units.
    Image& fill = element(scene, "HealthFill", back, {0, 1}, {0, 0}, {380, 26}).addComponent<Image>();
    fill.setColor({0.2f, 0.85f, 0.3f, 1});
    // The fill amount counts only for a Filled image, so the type has to be set for the bar to
    // show a share.
    fill.setType(ImageType::Filled);
    fill.setFillMethod(FillMethod::Horizontal);
    fill.setFillAmount(0.5f);

    auto& controls = canvasObject.addComponent<ShowcaseControls>();
    controls.objective = line;
    controls.bar = fill;
    const auto button = [&](const char* name, Vec2 at, const char* label, Color colour) -> Button& {
        GameObject& o = element(scene, name, canvasObject, {1, 0}, at, {150, 56});
        o.addComponent<Image>().setColor(colour);
        Text& t = element(scene, "Label", o, {0.5f, 0.5f}, {0, 0}, {150, 56}).addComponent<Text>();
        t.setText(label);
        t.setFontSize(22);
        t.setColor({1, 1, 1, 1});
        t.setAlignment(TextAlign::Center, TextVAlign::Middle);
        // The label covers the whole button; letting the pointer through leaves the press to the
        // button's own object.
        t.setRaycastTarget(false);
        return o.addComponent<Button>();
    };
    // Operations are bound by name as text, so renaming one in ShowcaseControls means changing the
    // string here too.
    button("Next", {-24, 24}, N_("Next"), {0.15f, 0.45f, 0.85f, 1}).addBinding(OpBinding::toScript(controls, "Advance"));
    // Next is 150 wide and starts 24 from the right edge, so it ends at 174; starting at 190
    // leaves a gap of 16.
    Button& locked = button("Finish", {-190, 24}, N_("Finish"), {0.45f, 0.45f, 0.5f, 1});
    locked.addBinding(OpBinding::toScript(controls, "SetFill", 1.0f));
    // The binding is already in place, but a press does nothing until something makes the button
    // interactable.
    locked.setInteractable(false);

    GameObject& fire = element(scene, "Fire", canvasObject, {0, 0}, {24, 24}, {110, 110});
    fire.addComponent<Image>().setColor({0.85f, 0.2f, 0.15f, 0.85f});
    fire.addComponent<VirtualButton>().setButton(Actions::Fire1);
    Text& fireLabel = element(scene, "Label", fire, {0.5f, 0.5f}, {0, 0}, {110, 110}).addComponent<Text>();
    fireLabel.setText(N_("FIRE"));
    fireLabel.setFontSize(24);
    fireLabel.setColor({1, 1, 1, 1});
    fireLabel.setAlignment(TextAlign::Center, TextVAlign::Middle);
    fireLabel.setRaycastTarget(false);
}

}
