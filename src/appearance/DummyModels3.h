#pragma once
// A display model dressed from showroom slot 2 on the third material arrays (see SlotModel.h).
#include "appearance/SlotKeys.h"
#include "appearance/SlotModel.h"

namespace trelm {

class DummyModels3 : public SlotModel<DummyModels3> {
public:
    static constexpr const char* kTypeName = "DummyModels3";
    static constexpr const SlotKeys& kKeys = kSlot2;
    static constexpr MaterialArray kBodyMats = &VehicleData::carMats3;
    static constexpr MaterialArray kTyreMats = &VehicleData::tyreMats3;
};

}
