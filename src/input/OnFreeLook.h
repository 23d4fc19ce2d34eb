#pragma once
// On the free-look rig's object: the first touch (or click) switches the rig on, noting where.
#include "platform/core/Script.h"
#include "platform/input/Touch.h"

namespace trelm {

class OnFreeLook : public Script<OnFreeLook> {
public:
    static constexpr const char* kTypeName = "OnFreeLook";
    static void declare(Declare<OnFreeLook>& d) { d.value("touch", &OnFreeLook::touch); }

    void update() override;

    // The touch that switched the rig on, as it came down.
    const Touch& firstTouch() const { return touch; }

private:
    Touch touch;
};

}
