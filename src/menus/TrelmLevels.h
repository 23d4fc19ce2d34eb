#pragma once
// The level buttons of both mission sets: seeds the progress keys on a fresh install, hides the
// locks of the open levels, and starts a level behind a loading bar that fills in 5 seconds of
// game time, however fast the level loads.
#include <memory>

#include "platform/core/AsyncLoad.h"
#include "platform/core/CheckedList.h"
#include "platform/core/Script.h"
#include "platform/ui/Image.h"

namespace trelm {

class TrelmLevels : public Script<TrelmLevels> {
public:
    static constexpr const char* kTypeName = "TrelmLevels";
    static void declare(Declare<TrelmLevels>& d);

    // Wired by the scene: one lock per level in level order, the loading panel and its bar.
    CheckedList<Ref<GameObject>> locks;
    Ref<GameObject> loading;
    Ref<Image> inner;
    // The load LoadGamePlay started, if any.
    std::shared_ptr<AsyncLoad> bar;

    // Hides the locks of levels 1 to "LevelLock".
    void Unlocked();
    // Bound to each level button with its level number.
    void OnClick(int n);
    // Loads the next scene, taking over as soon as it is ready.
    void LoadGamePlay();
    // Bound to the back button.
    void GotoMenu();

    void onEnable() override;
    void start() override;

private:
    Routine loadLevel();

    bool pressed = false;  // a level was chosen; later clicks are ignored
    std::shared_ptr<AsyncLoad> asyncOperation;
};

}
