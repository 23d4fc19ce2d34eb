#pragma once
// A display model dressed from showroom slot 2 on the second material arrays (see SlotModel.h).
#include "appearance/SlotKeys.h"
#include "appearance/SlotModel.h"

namespace trelm {

class DummyModels2 : public SlotModel<DummyModels2> {
public:
    static constexpr const char* kTypeName = "DummyModels2";
    static constexpr const SlotKeys& kKeys = kSlot2;
    static constexpr MaterialArray kBodyMats = &VehicleData::carMats2;
    static constexpr MaterialArray kTyreMats = &VehicleData::tyreMats2;
};

}
