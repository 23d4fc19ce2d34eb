#include "input/TouchControls.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasGroup.h"

namespace trelm {

void TouchControls::declare(Declare<TouchControls>& d) {
    d.field("sets", &TouchControls::sets);
    d.field("shown", &TouchControls::shown_);
}

void TouchControls::start() { apply(engine().service<Input>().touchSeen()); }

void TouchControls::update() {
    const bool want = engine().service<Input>().touchSeen();
    if (want != shown_) apply(want);
}

void TouchControls::apply(bool show) {
    shown_ = show;
    for (std::size_t i = 0; i < sets.size(); ++i) {
        GameObject& set = *sets[i];
        CanvasGroup* group = set.getComponent<CanvasGroup>();
        if (!group) group = &set.addComponent<CanvasGroup>();
        group->setAlpha(show ? 1.0f : 0.0f);
        group->setInteractable(show);
        group->setBlocksRaycasts(show);
    }
}

}
