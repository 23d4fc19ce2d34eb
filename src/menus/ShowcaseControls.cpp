/*
 * Counts button presses into a text and a bar up to a target, and tallies fire presses separately,
 * frame by frame.
 */
#include "menus/ShowcaseControls.h"

#include "platform/core/Engine.h"
#include "platform/i18n/Marker.h"
#include "platform/input/Actions.h"
#include "platform/input/Input.h"

namespace trelm {

void ShowcaseControls::Advance() {
    if (kills < target) ++kills;
    objective->setFormat(N_("Destroyed %d of %d"), {kills, target});
    // The casts keep the fraction: 3 of 6 fills 0.5, where integer division gives 0.
    bar->setFillAmount(static_cast<float>(kills) / static_cast<float>(target));
}

void ShowcaseControls::update() {
    if (engine().service<Input>().getButtonDown(Actions::Fire1)) ++shots;
}

}
