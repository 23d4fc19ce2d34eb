/*
 * Builds the touch settings popup and wires it to a TouchPage on its outer layer. The page gets
 * references to the slider, its value text and the side button's label, while the slider and the
 * side button call back into the page by operation name. The page is therefore added before any
 * control that binds to it.
 */
#include "scenes/TouchPanel.h"

#include "effects/TouchPage.h"
#include "platform/i18n/Marker.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/PanelWidgets.h"
#include "state/StoredKeys.h"

namespace trelm {
namespace {

constexpr Vec2 kTouchBoxSize{720, 400};
constexpr Vec2 kTouchBoxOffset{0, -26};
constexpr Vec2 kTouchTopLeft{0, 1};
constexpr float kTouchLabelX = 40;
constexpr float kTouchControlX = 330;
constexpr Vec2 kTouchControlSize{150, 48};
constexpr float kSizeStep = 0.25f;

// Top of a row, measured down from the box's top edge: row 0 is at -110 and row 1 at -180.
float touchRowY(int row) { return -110 - 70 * static_cast<float>(row); }

}

GameObject& buildTouchPanel(Scene& scene, GameObject& parent, GameObject* cover) {
    using namespace panel;
    GameObject& layer = popup(scene, parent, "TouchPanel", kTouchBoxSize, N_("Touch controls"), kTouchBoxOffset);
    // Relies on popup() naming its visible part "Box". Controls go in the box; the page and focus
    // scope sit on the layer, which is what gets shown and hidden.
    GameObject& box = *layer.findChild("Box");
    auto& page = layer.addComponent<TouchPage>();
    if (cover) page.cover = Ref<GameObject>(*cover);

    // Translators: the size of the on-screen stick and buttons.
    text(scene, "SizeLabel", box, kTouchTopLeft, {kTouchLabelX, touchRowY(0)}, {280, kTouchControlSize.y}, N_("Size"), 24, colour::Ink);
    // The slider is 20 tall in a 48 tall row, so dropping it 14 centres it. Its range comes from
    // the stored key, which keeps the two in step.
    Slider& size = slider(scene, "Size", box, kTouchTopLeft, {kTouchControlX, touchRowY(0) - 14}, {260, 20}, keys::TouchControlsSize.min,
                          keys::TouchControlsSize.max);
    size.setKeyStep(kSizeStep);
    size.addBinding(OpBinding::toScript(page, "SetTouchSize"));
    page.sizeSlider = Ref<Slider>(size);
    page.sizeValue = Ref<Text>(text(scene, "SizeValue", box, kTouchTopLeft, {kTouchControlX + 280, touchRowY(0)}, {90, kTouchControlSize.y},
                                    "", 22, colour::Soft, TextAlign::Right));

    // Translators: which side of the screen the on-screen stick is on; the buttons go opposite.
    text(scene, "SideLabel", box, kTouchTopLeft, {kTouchLabelX, touchRowY(1)}, {280, kTouchControlSize.y}, N_("Stick side"), 24, colour::Ink);
    Button& side = button(scene, "Side", box, kTouchTopLeft, {kTouchControlX, touchRowY(1)}, kTouchControlSize, N_("Left"), colour::Idle,
                          colour::Ink);
    side.addBinding(OpBinding::toScript(page, "ToggleStickSide"));
    // The button's own label doubles as the value display, so this depends on button() naming that
    // child "Label".
    page.sideValue = Ref<Text>(side.gameObject().findChild("Label")->getComponent<Text>());

    Button& done = button(scene, "Done", box, {0.5f, 0}, {0, 28}, {220, 60}, N_("Done"), colour::Gold);
    // Done only hides the layer; the controls report to the page through their own bindings.
    done.addBinding(OpBinding::toObject(layer, "SetActive", false));
    FocusScope& scope = layer.addComponent<FocusScope>();
    scope.firstSelected = Ref<Selectable>(size);
    // Cancelling leads to the same button, so there is no separate way out that discards changes.
    scope.cancel = done;
    layer.setActive(false);
    return layer;
}

}
