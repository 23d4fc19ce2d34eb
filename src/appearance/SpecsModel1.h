#pragma once
// A display model dressed from showroom slot 1 on the specs models' material arrays (see SlotModel.h).
#include "appearance/SlotKeys.h"
#include "appearance/SlotModel.h"

namespace trelm {

class SpecsModel1 : public SlotModel<SpecsModel1> {
public:
    static constexpr const char* kTypeName = "SpecsModel1";
    static constexpr const SlotKeys& kKeys = kSlot1;
    static constexpr MaterialArray kBodyMats = &VehicleData::carMats;
    static constexpr MaterialArray kTyreMats = &VehicleData::tyreMats;
};

}
