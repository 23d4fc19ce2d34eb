#pragma once
// The screen fader: fades a full-screen overlay in over about a second, holds it, then fades it
// out again in steps. The parking tasks use it to hide the bus behind the overlay.
//
// The scene puts it on the overlay, beside a CanvasGroup (stored at alpha 0); the controller
// holds it as `fadeScript`.
#include "platform/core/Script.h"

namespace trelm {

class CanvasGroup;

class FadeInOut : public Script<FadeInOut> {
public:
    static constexpr const char* kTypeName = "FadeInOut";
    static void declare(Declare<FadeInOut>& d);

    // Runs one fade; each call starts a fade of its own, and overlapping ones both write the alpha.
    void StartFading();

    void start() override;

private:
    Routine fade();

    Ref<CanvasGroup> img;
};

}
