#pragma once
// Makes a button pulse: swings its scale to `targetScale` and back, half a second each way, for
// good. The tweens own the pulse once started, so switching the script off does not stop it;
// whoever wants it still stops the object's tweens.
//
// The scene sets `targetScale` on the button's object.
#include "platform/core/Script.h"

namespace trelm {

class ScaleBtnEffect : public Script<ScaleBtnEffect> {
public:
    static constexpr const char* kTypeName = "ScaleBtnEffect";
    static void declare(Declare<ScaleBtnEffect>& d);

    Vec3 targetScale{1.0f};

    void start() override;
};

}
