#pragma once
// A trigger volume that notes a lifter point reaching it, and completes the level when a scene
// event calls CallLevelComplete.
//
// The scene puts it beside a trigger collider; the lifter's collider is tagged "LifterPoint".
#include "platform/core/Script.h"

namespace trelm {

class CheckLevelComplete : public Script<CheckLevelComplete> {
public:
    static constexpr const char* kTypeName = "CheckLevelComplete";
    static void declare(Declare<CheckLevelComplete>& d);

    void CallLevelComplete();

    void onTriggerEnter(Collider& other) override;
};

}
