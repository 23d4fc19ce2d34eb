#pragma once
// The set-up the five display-model scripts share: once, as the model starts, it shows the
// sticker, paint, tyre pattern, tyre tint and sticker colour chosen for one of the two showroom
// slots, on the body and tyre materials of its id in one pair of the vehicle data's arrays. The
// scripts differ only in their slot and arrays; each is a class of its own so a scene names it.
#include <string_view>

#include "appearance/VehicleData.h"
#include "platform/core/Declare.h"
#include "platform/core/Script.h"

namespace trelm {

// The keys of one showroom slot.
struct SlotKeys {
    std::string_view sticker;
    std::string_view bodyColor;
    std::string_view tyre;
    std::string_view tyreColor;
    std::string_view stickerColor;
};

using MaterialArray = CheckedList<MaterialPtr> VehicleData::*;

// Runs the set-up for the model under `root` with entry `id` - 1 of `bodyMats` and `tyreMats`.
void setUpSlotModel(GameObject& root, int id, VehicleData& data, const SlotKeys& keys, MaterialArray bodyMats,
                    MaterialArray tyreMats);

template <class T>
class SlotModel : public Script<T> {
public:
    template <class U>
    static void declareBase(Declare<U>& d) {
        d.field("id", &SlotModel::id);
        d.runtime(&SlotModel::vehicleData);
    }

    // Set by the scene: the model's entry in the material arrays, counted from 1.
    int id = 1;

    void start() override {
        VehicleData& data = VehicleData::find(this->engine());
        vehicleData = Ref<VehicleData>(data);
        setUpSlotModel(this->gameObject(), id, data, T::kKeys, T::kBodyMats, T::kTyreMats);
    }

private:
    Ref<VehicleData> vehicleData;
};

}
