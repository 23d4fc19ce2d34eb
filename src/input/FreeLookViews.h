#pragma once
// On a free-look rig's object: hands the rig the game state's four one-shot view requests (the
// tyre and paint views, turned and tilted), lowering each as the rig takes it.
#include "platform/core/Script.h"
#include "platform/packages/freelook/FreeLookRequests.h"

namespace trelm {

class FreeLookViews : public Script<FreeLookViews>, public FreeLookRequests {
public:
    static constexpr const char* kTypeName = "FreeLookViews";

    bool takeTyreView() override;
    bool takePaintView() override;
    bool takeTyreTilt() override;
    bool takePaintTilt() override;
};

}
