#pragma once
// The failed panel's line that says why the level was lost ("Your bus fell into the water"),
// kept beside the panel's own heading. It reads the game state each frame the panel shows, so a
// cause noted late in the frame of the loss still reaches it.
#include "platform/core/Script.h"

namespace trelm {

class Text;

class FailReasonLabel : public Script<FailReasonLabel> {
public:
    static constexpr const char* kTypeName = "FailReasonLabel";
    static void declare(Declare<FailReasonLabel>& d);

    // Wired by the scene: the text that shows the line.
    Ref<Text> reasonText;

    void onEnable() override;
    void update() override;

private:
    void show();
};

}
