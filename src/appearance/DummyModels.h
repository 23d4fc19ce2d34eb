#pragma once
// A display model dressed from showroom slot 1 on the second material arrays (see SlotModel.h).
#include "appearance/SlotKeys.h"
#include "appearance/SlotModel.h"

namespace trelm {

class DummyModels : public SlotModel<DummyModels> {
public:
    static constexpr const char* kTypeName = "DummyModels";
    static constexpr const SlotKeys& kKeys = kSlot1;
    static constexpr MaterialArray kBodyMats = &VehicleData::carMats2;
    static constexpr MaterialArray kTyreMats = &VehicleData::tyreMats2;
};

}
