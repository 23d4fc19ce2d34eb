#pragma once
// Turns the kit's models into scene objects: one object per part under a root (so paint, tyres
// and stickers can be dressed per part), or, for the static city, one merged mesh per material
// slot so thousands of pieces cost a handful of draw calls.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"
#include "scenes/models/CityPlacement.h"
#include "scenes/models/Model.h"

namespace trelm {

class Scene;

// How a spawned model is dressed beyond its parts' own colours.
struct SpawnLook {
    // The part whose object holds the sticker designs (its own mesh is the trim).
    static constexpr const char* kStickerHolder = "Stickers";
    // Parts on these slots draw with the material given (shared, so recolouring it recolours
    // them), not with the spawner's own.
    std::map<std::string, MaterialPtr> slotMaterials;
    // One picture per sticker design, each shown at every sticker spot of the model: the
    // design's object goes under the "Stickers" part (switched off) at the first spot, with a
    // child at each further spot.
    struct Sticker {
        std::string name;
        TexturePtr picture;
    };
    std::vector<Sticker> stickers;
};

class ModelSpawner {
public:
    // The shared material of a slot ("Body", "Tyre", ...), made on first use.
    MaterialPtr material(const std::string& slot);
    // A root object named after the model with one object per part, each drawing its part,
    // under the root or under the part it names as its parent.
    GameObject& spawn(Scene& scene, const Model& model, GameObject* parent = nullptr);
    // The same, dressed as `look` says.
    GameObject& spawn(Scene& scene, const Model& model, GameObject* parent, const SpawnLook& look);
    // The whole city as merged static meshes under one root object: one mesh per kind of surface
    // and square chunk of `chunkSize` metres, so the renderer can leave out chunks out of view.
    // Small scenery (trees, lamps, parking bays) has meshes of its own, drawn up to `detailDistance`.
    GameObject& spawnCity(Scene& scene, const std::vector<CityPlacement>& placements, GameObject* parent = nullptr,
                          float chunkSize = 120.0f, float detailDistance = 180.0f);

private:
    void addStickers(GameObject& root, const Model& model, const SpawnLook& look,
                     const std::map<std::string, GameObject*, std::less<>>& parts);

    std::map<std::string, MeshPtr> meshes_;  // by model and part name: equal vehicles share meshes
    std::map<std::string, MaterialPtr> materials_;
    std::map<std::string, MaterialPtr> tinted_;
};

}
