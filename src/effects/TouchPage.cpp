/*
 * Lets the player choose the size of the touch controls and the side of the stick. The handlers
 * only store the choice and update their label; nothing is applied from here. Opening the page
 * hides `cover` and refills the widgets from the store, and closing it brings `cover` back.
 */
#include "effects/TouchPage.h"

#include <algorithm>
#include <cmath>

#include "effects/SettingsApplier.h"
#include "platform/core/Engine.h"
#include "platform/i18n/Marker.h"
#include "platform/store/StoreService.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "state/StoredKeys.h"

namespace trelm {
namespace {


// Translators: the side of the screen the on-screen stick is on.
const char* sideName(int side) { return side == 1 ? N_("Right") : N_("Left"); }

}

void TouchPage::declare(Declare<TouchPage>& d) {
    d.field("sizeSlider", &TouchPage::sizeSlider);
    d.field("sizeValue", &TouchPage::sizeValue);
    d.field("sideValue", &TouchPage::sideValue);
    d.field("cover", &TouchPage::cover);
    d.op("SetTouchSize", &TouchPage::SetTouchSize);
    d.op("ToggleStickSide", &TouchPage::ToggleStickSide);
    d.op("Refresh", &TouchPage::Refresh);
}

void TouchPage::onEnable() {
    // The page also works with no `cover` wired.
    if (cover) cover->setActive(false);
    Refresh();
}

void TouchPage::onDisable() {
    if (cover) cover->setActive(true);
}

void TouchPage::SetTouchSize(float size) {
    const keys::FloatSetting& s = keys::TouchControlsSize;
    // A NaN would pass through the clamp, so it becomes the default size instead.
    const float v = std::isfinite(size) ? std::clamp(size, s.min, s.max) : s.whenAbsent;
    engine().service<StoreService>().store().setFloat(s, v);
    sizeValue->setText(percent(v));
}

void TouchPage::ToggleStickSide() {
    // Side 1 turns to 0 and anything else to 1, matching sideName, where only 1 reads as right.
    const int side = SettingsApplier::read(engine(), keys::TouchStickSide) == 1 ? 0 : 1;
    engine().service<StoreService>().store().setInt(keys::TouchStickSide, side);
    sideValue->setText(sideName(side));
}

void TouchPage::Refresh() {
    const float v = SettingsApplier::read(engine(), keys::TouchControlsSize);
    sizeSlider->setValueWithoutNotify(v);
    sizeValue->setText(percent(v));
    sideValue->setText(sideName(SettingsApplier::read(engine(), keys::TouchStickSide)));
}

}
