#pragma once
// Cycles the views of an aircraft: exactly one of `cameras` is active, and SwitchCameras moves
// on to the next, back to the first after the last.
#include "platform/core/Script.h"

namespace trelm {

class CameraSwitcher : public Script<CameraSwitcher> {
public:
    static constexpr const char* kTypeName = "CameraSwitcher";
    static void declare(Declare<CameraSwitcher>& d);

    CheckedList<Ref<GameObject>> cameras;  // camera objects, in the order they take turns
    int current = 0;                       // the one shown

    // Shows the next view.
    void SwitchCameras();

    void start() override;

private:
    void show(int index);
};

}
