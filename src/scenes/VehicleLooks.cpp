/*
 * Holds the palettes and hands out the materials that dress a vehicle. vehicleData() finds or
 * fills the one VehicleData, and spawnCarSpecs() gives the spawner that data's body and tyre
 * materials for the id, so models with the same id draw on the same material objects. The
 * components that apply colours are added once the model exists, with the id and default paint
 * they need.
 */
#include "scenes/VehicleLooks.h"

#include "appearance/CarSpecs.h"
#include "appearance/StickerColor.h"
#include "appearance/VehicleData.h"
#include "platform/core/Engine.h"
#include "platform/render/SpriteRenderer.h"
#include "scenes/Fleet.h"
#include "scenes/models/MaterialSlot.h"
#include "scenes/models/ModelKit.h"

namespace trelm {
namespace {

// Paint choices count from 1, so choice 2 is entry 1, school yellow. Inserting or reordering
// entries changes what the numbers in defaultPaintFor() mean.
constexpr Color kCarColors[] = {
    {0.88f, 0.16f, 0.13f, 1},  // signal red
    {0.99f, 0.74f, 0.05f, 1},  // school yellow
    {0.12f, 0.40f, 0.86f, 1},  // coach blue
    {0.30f, 0.74f, 0.22f, 1},  // lime
    {0.93f, 0.93f, 0.90f, 1},  // white
    {0.17f, 0.18f, 0.21f, 1},  // graphite
    {1.00f, 0.46f, 0.08f, 1},  // orange
    {0.48f, 0.22f, 0.74f, 1},  // violet
    {0.02f, 0.60f, 0.62f, 1},  // teal
    {0.96f, 0.42f, 0.66f, 1},  // pink
};
constexpr Color kTyreColors[] = {
    {0.20f, 0.20f, 0.22f, 1},  // black rubber
    {0.45f, 0.46f, 0.50f, 1},  // slate
    {0.96f, 0.96f, 0.94f, 1},  // white
    {0.86f, 0.20f, 0.14f, 1},  // red
    {0.20f, 0.42f, 0.92f, 1},  // blue
    {0.92f, 0.72f, 0.18f, 1},  // gold
};
constexpr Color kStickerColors[] = {
    {1.00f, 1.00f, 1.00f, 1},  // white
    {0.08f, 0.08f, 0.09f, 1},  // black
    {1.00f, 0.84f, 0.10f, 1},  // yellow
    {0.95f, 0.22f, 0.12f, 1},  // red
    {0.16f, 0.50f, 1.00f, 1},  // blue
    {0.25f, 0.85f, 0.30f, 1},  // green
    {1.00f, 0.50f, 0.05f, 1},  // orange
    {0.74f, 0.76f, 0.80f, 1},  // silver
};

// The paint each body wears until the player picks one (choice numbers into kCarColors, from 1).
int defaultPaintFor(BusVariant body) {
    switch (body) {
    case BusVariant::School: return 2;  // school yellow
    case BusVariant::Coach: return 3;   // coach blue
    // Leaves the switch for the shared return below, so a value outside the enum also gets signal
    // red.
    case BusVariant::City: break;
    }
    return 1;  // signal red
}

// Appends one material per id, named "Paint1" to "Paint3" for instance. The list must start empty,
// because entry id - 1 has to be that id's material. The first palette colour is just a starting
// value.
void fillMaterials(CheckedList<MaterialPtr>& list, const char* name, bool tyre) {
    for (int id = 1; id <= VehicleLooks::kIds; ++id) {
        auto m = std::make_shared<Material>(std::string(name) + std::to_string(id));
        if (tyre) m->setColor(kTyreColors[0]);
        else m->setColor(kCarColors[0]);
        list.push_back(std::move(m));
    }
}

}

const std::vector<StickerArt::Picture>& VehicleLooks::stickerDesigns() {
    // Painted on the first call and kept, so all vehicles share these textures. That matters as
    // each design takes 256 x 72 x 16, or 294,912, samples.
    static const std::vector<StickerArt::Picture> designs = StickerArt::stickerDesigns();
    return designs;
}

VehicleData& VehicleLooks::vehicleData(Scene& scene) {
    // Reusing the existing object keeps the materials shared; a second set would leave models of
    // one id on different materials.
    if (auto* kept = scene.engine().findObjectOfType<VehicleData>(true)) return *kept;
    auto& data = scene.create("VehicleData").addComponent<VehicleData>();
    fillMaterials(data.carMats, "Paint", false);
    fillMaterials(data.carMats2, "DisplayPaint", false);
    fillMaterials(data.carMats3, "DisplayPaintB", false);
    fillMaterials(data.tyreMats, "Tyres", true);
    fillMaterials(data.tyreMats2, "DisplayTyres", true);
    fillMaterials(data.tyreMats3, "DisplayTyresB", true);
    for (Color c : kCarColors) data.carColors.push_back(c);
    for (Color c : kTyreColors) data.tyreColors.push_back(c);
    for (Color c : kStickerColors) data.stickerColors.push_back(c);
    for (const StickerArt::Picture& p : StickerArt::tyrePatterns()) data.tyreTextures.push_back(p.texture);
    return data;
}

GameObject& VehicleLooks::spawnCarSpecs(Scene& scene, ModelSpawner& spawner, const Model& model, int id,
                                        GameObject* parent) {
    VehicleData& data = vehicleData(scene);
    // Ids start at 1 and lists at 0, so id 3 uses entry 2. The id must lie in 1 to kIds; 0 would
    // wrap to a huge index.
    const auto entry = static_cast<std::size_t>(id - 1);
    SpawnLook look;
    look.slotMaterials[MaterialSlot::Body] = data.carMats[entry];
    look.slotMaterials[MaterialSlot::Tyre] = data.tyreMats[entry];
    for (const StickerArt::Picture& p : stickerDesigns()) look.stickers.push_back({p.name, p.texture});
    GameObject& root = spawner.spawn(scene, model, parent, look);
    // Has to follow the spawn, which creates the sprites. Each sprite found under the root is
    // treated as a sticker, so one a model used for something else would get the component too.
    for (SpriteRenderer* sprite : root.getComponentsInChildren<SpriteRenderer>(true))
        sprite->gameObject().addComponent<StickerColor>();
    auto& specs = root.addComponent<CarSpecs>();
    // CarSpecs dresses the bus as it starts, so both fields are set here, straight after adding
    // it.
    specs.id = id;
    // The default follows the fleet entry's body, not the model passed in, so the id must also be
    // a fleet id.
    specs.defaultPaint = defaultPaintFor(fleetVehicle(id).body);
    return root;
}

GameObject& VehicleLooks::spawnFleetBus(Scene& scene, ModelSpawner& spawner, int id, GameObject* parent) {
    return spawnCarSpecs(scene, spawner, ModelKit::bus(fleetVehicle(id).body), id, parent);
}

}
