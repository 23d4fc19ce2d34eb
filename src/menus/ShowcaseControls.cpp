#include "menus/ShowcaseControls.h"

#include "platform/core/Engine.h"
#include "platform/input/Actions.h"
#include "platform/input/Input.h"

namespace trelm {

void ShowcaseControls::Advance() {
    if (kills < target) ++kills;
    objective->setText("Destroyed " + std::to_string(kills) + " of " + std::to_string(target));
    bar->setFillAmount(static_cast<float>(kills) / static_cast<float>(target));
}

void ShowcaseControls::update() {
    if (engine().service<Input>().getButtonDown(Actions::Fire1)) ++shots;
}

}
