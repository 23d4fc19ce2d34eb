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
#include "scenes/models/CityPlacement.h"
#include "scenes/models/Model.h"

namespace trelm {

class Scene;

class ModelSpawner {
public:
    // The shared material of a slot ("Body", "Tyre", ...), made on first use.
    MaterialPtr material(const std::string& slot);
    // A root object named after the model with one child per part, each drawing its part.
    GameObject& spawn(Scene& scene, const Model& model, GameObject* parent = nullptr);
    // The whole city as merged static meshes under one root object: one mesh per kind of surface
    // and square chunk of `chunkSize` metres, so the renderer can leave out chunks out of view.
    // Small scenery (trees, lamps, parking bays) has meshes of its own, drawn up to `detailDistance`.
    GameObject& spawnCity(Scene& scene, const std::vector<CityPlacement>& placements, GameObject* parent = nullptr,
                          float chunkSize = 120.0f, float detailDistance = 180.0f);

private:
    std::map<std::string, MeshPtr> meshes_;  // by model and part name: equal vehicles share meshes
    std::map<std::string, MaterialPtr> materials_;
    std::map<std::string, MaterialPtr> tinted_;
};

}
