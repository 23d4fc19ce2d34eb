#include "appearance/VehicleData.h"

#include "platform/core/Engine.h"

namespace trelm {

void VehicleData::declare(Declare<VehicleData>& d) {
    d.value("carMats", &VehicleData::carMats);
    d.value("carMats2", &VehicleData::carMats2);
    d.value("carMats3", &VehicleData::carMats3);
    d.value("tyreMats", &VehicleData::tyreMats);
    d.value("tyreMats2", &VehicleData::tyreMats2);
    d.value("tyreMats3", &VehicleData::tyreMats3);
    d.field("carColors", &VehicleData::carColors);
    d.field("tyreColors", &VehicleData::tyreColors);
    d.field("stickerColors", &VehicleData::stickerColors);
    d.value("tyreTextures", &VehicleData::tyreTextures);
}

VehicleData::VehicleData() {
    // So an index past the end names the list in the log.
    carMats.setLabel("carMats");
    carMats2.setLabel("carMats2");
    carMats3.setLabel("carMats3");
    tyreMats.setLabel("tyreMats");
    tyreMats2.setLabel("tyreMats2");
    tyreMats3.setLabel("tyreMats3");
    tyreTextures.setLabel("tyreTextures");
}

VehicleData& VehicleData::find(Engine& engine) {
    if (VehicleData* data = engine.findObjectOfType<VehicleData>()) return *data;
    throw ContentError("no VehicleData in the loaded scenes");
}

void VehicleData::awake() {
    Engine& e = engine();
    for (const VehicleData* other : e.findObjectsOfType<VehicleData>(true)) {
        if (other == this || &other->gameObject().scene() != &e.persistentScene()) continue;
        // The run keeps the first one it met; this copy would only split the materials in two.
        e.destroy(gameObject());
        return;
    }
    e.dontDestroyOnLoad(gameObject());
}

}
