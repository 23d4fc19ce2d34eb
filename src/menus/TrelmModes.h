#pragma once
// The two mission-set buttons: the second set opens when the level data says (once level 10 is
// done). Switching to a set's
// level panel is the buttons' own wiring; this script only keeps the lock in step and reports.
#include "platform/core/Script.h"
#include "platform/ui/Button.h"

namespace trelm {

class TrelmModes : public Script<TrelmModes> {
public:
    static constexpr const char* kTypeName = "TrelmModes";
    static void declare(Declare<TrelmModes>& d);

    // Wired by the scene.
    Ref<Button> mode2;
    Ref<GameObject> tickImg;
    Ref<GameObject> lockImg;

    // Opens or locks the second set from "LevelLock"; runs on every enabling.
    void Unlocked();
    // Bound to the set buttons with 1 and 2.
    void OnSelectMode(int n);

    void onEnable() override;
};

}
