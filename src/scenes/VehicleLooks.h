#pragma once
// What the vehicles wear: the run's vehicle data (palettes, tyre patterns, sticker designs and
// the shared body and tyre materials, one of each per vehicle id), and the one call that turns a
// vehicle model into a dressed model of its id, for the menus and for play alike.
#include <vector>

#include "platform/core/Scene.h"
#include "scenes/ModelSpawner.h"
#include "scenes/StickerArt.h"
#include "scenes/models/Model.h"

namespace trelm {

class CarSpecs;
class VehicleData;

class VehicleLooks {
public:
    // How many ids the material arrays hold (the fleet's).
    static constexpr int kIds = 3;

    // The run's vehicle data: the one kept from an earlier scene, or a new one made in `scene`
    // (it then keeps itself for the rest of the run).
    static VehicleData& vehicleData(Scene& scene);
    // The sticker designs the vehicles carry, in choice order (made once a run).
    static const std::vector<StickerArt::Picture>& stickerDesigns();

    // Spawns `model` under `parent` as the vehicle with `id`: its paint and tyres on that id's
    // shared materials, one sticker per design under "Chassis/Body/Stickers", and a CarSpecs on
    // the root that dresses it from the stored choices as it starts (storing the first choices
    // when there are none yet). Its stickers follow the stored sticker colour as it changes.
    static GameObject& spawnCarSpecs(Scene& scene, ModelSpawner& spawner, const Model& model, int id,
                                     GameObject* parent = nullptr);
    // The same for the bus of the fleet's vehicle `id`.
    static GameObject& spawnFleetBus(Scene& scene, ModelSpawner& spawner, int id, GameObject* parent = nullptr);
};

}
