#pragma once
// A display model dressed from showroom slot 2 on the specs models' material arrays (see SlotModel.h).
#include "appearance/SlotKeys.h"
#include "appearance/SlotModel.h"

namespace trelm {

class SpecsModel2 : public SlotModel<SpecsModel2> {
public:
    static constexpr const char* kTypeName = "SpecsModel2";
    static constexpr const SlotKeys& kKeys = kSlot2;
    static constexpr MaterialArray kBodyMats = &VehicleData::carMats;
    static constexpr MaterialArray kTyreMats = &VehicleData::tyreMats;
};

}
