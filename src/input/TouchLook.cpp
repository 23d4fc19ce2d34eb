#include "input/TouchLook.h"

#include <algorithm>

#include "effects/SettingsApplier.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/packages/chasecam/ChaseCamera.h"
#include "platform/ui/UiSystem.h"
#include "state/LevelEvents.h"
#include "state/StoredKeys.h"

namespace trelm {

void TouchLook::declare(Declare<TouchLook>& d) {
    d.field("busCam", &TouchLook::busCam);
    d.field("flyCam", &TouchLook::flyCam);
    d.field("roboCam", &TouchLook::roboCam);
    d.field("degreesPerScreen", &TouchLook::degreesPerScreen);
    d.field("lookingFingers", &TouchLook::looking_);
}

void TouchLook::update() {
    Engine& e = engine();
    // Only a running level looks; the briefing, a pause or the outcome keep the camera theirs,
    // and a finger down through them does not start looking when play resumes.
    if (!e.service<LevelEvents>().underWay()) {
        fingers_.clear();
        looking_ = 0;
        return;
    }
    UiSystem& ui = e.service<UiSystem>();
    Vec2 drag(0.0f);
    for (const Touch& t : e.service<Input>().touches()) {
        const bool looking = std::find(fingers_.begin(), fingers_.end(), t.fingerId) != fingers_.end();
        switch (t.phase) {
        case TouchPhase::Began:
            if (!ui.hitTest(t.position)) fingers_.push_back(t.fingerId);
            break;
        case TouchPhase::Moved:
            if (looking) drag += t.deltaPosition;
            break;
        case TouchPhase::Stationary: break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            if (looking) drag += t.deltaPosition;
            std::erase(fingers_, t.fingerId);
            break;
        }
    }
    // A finger that went away unseen (its story cut short) looks no more.
    std::erase_if(fingers_, [&](int id) {
        const auto& all = e.service<Input>().touches();
        return std::none_of(all.begin(), all.end(), [id](const Touch& t) { return t.fingerId == id; });
    });
    looking_ = static_cast<int>(fingers_.size());
    if (drag == Vec2(0.0f)) return;
    const float height = std::max(1.0f, ui.screenSize().y);
    const float sensitivity = SettingsApplier::read(e, keys::ControlSensitivity);
    for (ChaseCamera* cam : {busCam.get(), flyCam.get(), roboCam.get()}) {
        if (!cam || !cam->isActiveAndEnabled() || cam->mouseDegreesPerUnit <= 0) continue;
        // In the rig's own units (those of "Mouse X"/"Mouse Y"), screen y turned to run up.
        const float units = degreesPerScreen / cam->mouseDegreesPerUnit * sensitivity / height;
        cam->look(Vec2(drag.x, -drag.y) * units);
    }
}

}
