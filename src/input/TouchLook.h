#pragma once
// A look by touch: a finger that comes down on the open screen (on no element of the UI, so not
// on a stick, a button or the display) and drags turns the chase camera of the body being played,
// as the held mouse does: it swings the bus's camera round the bus for a look around and turns
// the robot's. Each such finger looks until it lifts, beside fingers on the controls. A drag across
// the screen's height turns the view by `degreesPerScreen` at the normal sensitivity, whatever the
// screen's pixels; the look-sensitivity setting scales it.
#include <vector>

#include "platform/core/Script.h"

namespace trelm {

class ChaseCamera;

class TouchLook : public Script<TouchLook> {
public:
    static constexpr const char* kTypeName = "TouchLook";
    static void declare(Declare<TouchLook>& d);

    // Wired by the scene: the rigs a drag turns (each only while it is switched on).
    Ref<ChaseCamera> busCam, flyCam, roboCam;
    float degreesPerScreen = 120;

    // How many fingers look now.
    int lookingFingers() const { return looking_; }

    void update() override;

private:
    std::vector<int> fingers_;
    int looking_ = 0;
};

}
