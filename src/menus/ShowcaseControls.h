#pragma once
// The showcase panel's controls: a button that counts a kill into the text and the bar, a
// locked button, and an on-screen fire button whose presses are counted.
#include "platform/core/Script.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace trelm {

class ShowcaseControls : public Script<ShowcaseControls> {
public:
    static constexpr const char* kTypeName = "ShowcaseControls";
    static void declare(Declare<ShowcaseControls>& d) {
        d.op("Advance", &ShowcaseControls::Advance);
        d.op("SetFill", &ShowcaseControls::SetFill);
        d.field("objective", &ShowcaseControls::objective);
        d.field("bar", &ShowcaseControls::bar);
        d.field("kills", &ShowcaseControls::kills);
        d.field("shots", &ShowcaseControls::shots);
    }

    Ref<Text> objective;
    Ref<Image> bar;
    int kills = 0;
    int shots = 0;
    int target = 6;

    // One more enemy down: the text and the bar follow.
    void Advance();
    // Sets the bar directly.
    void SetFill(float amount) { bar->setFillAmount(amount); }
    void update() override;
};

}
