/*
 * Lays out the key page from the KeyBindings table and wires it to a ControlsPage script, which
 * does the work once the page is open. Slot buttons, Reset and the key question reach that script
 * through named calls and the references filled in here. The question is a second popup inside the
 * first, so hiding the page hides it too.
 */
#include "scenes/ControlsPanel.h"

#include "platform/i18n/Marker.h"

#include <string>

#include "effects/ControlsPage.h"
#include "platform/input/KeyBindings.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Text.h"
#include "scenes/PanelWidgets.h"

namespace trelm {
namespace {

// Three slots end at 460 + 2 * 180 + 170 = 990, inside the width of 1040; a fourth would need a
// wider box or narrower slots.
constexpr Vec2 kBoxSize{1040, 590};
// Down from the middle, clear of the top-left banner.
constexpr Vec2 kBoxOffset{0, -30};
constexpr Vec2 kTopLeft{0, 1};
constexpr float kLabelX = 40;
constexpr float kFirstSlotX = 460;
constexpr float kSlotStep = 180;
constexpr Vec2 kSlotSize{170, 36};
constexpr float kFirstRowY = -84;
constexpr float kRowStep = 40;

// Offsets run downwards from the box's top edge, so they are negative: row 0 lies at -84 and row 3
// at -84 - 3 * 40 = -204.
float rowY(int row) { return kFirstRowY - kRowStep * static_cast<float>(row); }

}

GameObject& buildControlsPanel(Scene& scene, GameObject& parent, GameObject* cover) {
    using namespace panel;
    GameObject& layer = popup(scene, parent, "ControlsPanel", kBoxSize, N_("Keys and buttons"), kBoxOffset);
    GameObject& box = *layer.findChild("Box");
    auto& page = layer.addComponent<ControlsPage>();
    if (cover) page.cover = Ref<GameObject>(*cover);

    Ref<Selectable> first;
    const auto rows = KeyBindings::rows();
    for (int r = 0; r < KeyBindings::rowCount(); ++r) {
        const std::string label = std::string("Row") + rows[static_cast<std::size_t>(r)].id;
        text(scene, label.c_str(), box, kTopLeft, {kLabelX, rowY(r)}, {400, kSlotSize.y}, rows[static_cast<std::size_t>(r)].label,
             22, colour::Ink);
        for (int s = 0; s < KeyBindings::kSlots; ++s) {
            // One number names a row and slot together: with three slots to a row, row 2 slot 1 is
            // 2 * 3 + 1 = 7.
            const int index = r * KeyBindings::kSlots + s;
            const std::string name = "Slot" + std::to_string(index);
            // A fixed slot differs here only in colour. It is bound to "Capture" like the others,
            // so its index still reaches the page.
            const bool fixed = KeyBindings::fixed(r, s);
            Button& b = button(scene, name.c_str(), box, kTopLeft, {kFirstSlotX + kSlotStep * static_cast<float>(s), rowY(r)},
                               kSlotSize, "-", fixed ? colour::Track : colour::Idle, colour::Ink, 20);
            b.addBinding(OpBinding::toScript(page, "Capture", index));
            // Pushed in index order, so slotLabels[index] is the text on the button that sends
            // that index. Skipping a slot would shift the labels after it.
            page.slotLabels.push_back(Ref<Text>(b.gameObject().findChild("Label")->getComponent<Text>()));
            if (!first) first = Ref<Selectable>(b);
        }
    }
    // Takes the place of one more row below the last, so it moves down by itself when rows are
    // added; the box height does not.
    page.message = Ref<Text>(text(scene, "Message", box, kTopLeft, {kLabelX, rowY(KeyBindings::rowCount()) - 4},
                                  {kBoxSize.x - 2 * kLabelX, 32}, "", 22, colour::Gold));

    Button& reset = button(scene, "Reset", box, {0.5f, 0}, {-130, 16}, {240, 52}, N_("Reset keys"), colour::Idle, colour::Ink);
    reset.addBinding(OpBinding::toScript(page, "ResetKeys"));
    Button& done = button(scene, N_("Done"), box, {0.5f, 0}, {130, 16}, {240, 52}, N_("Done"), colour::Gold);
    done.addBinding(OpBinding::toObject(layer, "SetActive", false));

    // The question over the page. Its scope has no controls, so Enter and space (keys a player
    // may want) press nothing while it waits; the page reads the answer itself.
    GameObject& ask = popup(scene, layer, "KeyPrompt", {700, 210}, N_("New key"));
    GameObject& askBox = *ask.findChild("Box");
    page.promptText = Ref<Text>(text(scene, "Question", askBox, {0.5f, 1}, {0, -84}, {660, 40}, "", 26, colour::Ink,
                                     TextAlign::Center));
    text(scene, "Hint", askBox, {0.5f, 1}, {0, -136}, {660, 34}, N_("Escape or a click: cancel.  Backspace: empty the slot."),
         20, colour::Soft, TextAlign::Center);
    ask.addComponent<FocusScope>();
    ask.setActive(false);
    page.prompt = Ref<GameObject>(ask);

    FocusScope& scope = layer.addComponent<FocusScope>();
    scope.firstSelected = first;
    // Cancelling goes by way of Done, whose binding just switches the layer off.
    scope.cancel = done;
    layer.setActive(false);
    return layer;
}

}
