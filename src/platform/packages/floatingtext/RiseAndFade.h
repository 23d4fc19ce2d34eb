#pragma once
// A UI element that, each time it is switched on, rises from where it started and fades out,
// then switches its object off (or removes it): the floating score a kill puts on the driving
// controls. It fades through a CanvasGroup on its object, added when there is none.
#include "platform/core/Script.h"
#include "platform/packages/floatingtext/FloatingTextMath.h"

namespace trelm {

class RiseAndFade : public Script<RiseAndFade> {
public:
    static constexpr const char* kTypeName = "RiseAndFade";
    static void declare(Declare<RiseAndFade>& d);

    float riseUnits = 90.0f;  // canvas units
    float lifetimeSeconds = 1.0f;
    float fadeStartShare = 0.4f;
    // Removes the object at the end instead of switching it off (copies made for one showing).
    bool destroyWhenDone = false;

    // Seconds since it was last switched on.
    float age() const { return age_; }

    void awake() override;
    // Starts over from where it started the first time.
    void onEnable() override;
    void update() override;

private:
    void place();

    Vec2 start_{0.0f};
    bool haveStart_ = false;
    float age_ = 0.0f;
};

}
