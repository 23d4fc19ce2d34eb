#pragma once
// A model: named parts placed relative to one root (metres, +Y up, facing +Z, origin on the ground).
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "scenes/models/Aabb.h"
#include "scenes/models/ModelPart.h"

namespace trelm {

// Where a sticker can go on a model: a flat picture centred at `position` (model-root space), in
// the plane of its rotated X (across the picture, left to right as seen from outside) and Y
// (up the picture) axes, facing along its rotated +Z.
struct StickerSpot {
    Vec3 position{0.0f};
    Quat rotation{1, 0, 0, 0};
    Vec2 size{1.0f};
};

class Model {
public:
    Model() = default;
    explicit Model(std::string name);

    // Returns the model's name (e.g. "bus.city").
    const std::string& name() const;
    // Renames the model.
    void setName(std::string name);

    // Appends a part and returns it for further setup; its pivot sits at `position`.
    ModelPart& addPart(std::string name, std::string material, Color color, MeshData mesh,
                       Vec3 position = Vec3(0.0f), std::string follows = {});
    // Returns the part called `name`, or null.
    ModelPart* find(std::string_view name);
    // Returns the part called `name`, or null.
    const ModelPart* find(std::string_view name) const;
    // Returns every part on material slot `material`.
    std::vector<const ModelPart*> partsWithMaterial(std::string_view material) const;
    // Returns all parts in order.
    std::vector<ModelPart>& parts();
    // Returns all parts in order.
    const std::vector<ModelPart>& parts() const;

    // Returns the vertex count over all parts.
    std::size_t vertexCount() const;
    // Returns the triangle count over all parts.
    std::size_t triangleCount() const;
    // Returns the bounds of every part's vertices in model-root space, part poses applied.
    Aabb bounds() const;

    // Returns the places a sticker is shown, one picture per spot (both flanks of a bus).
    const std::vector<StickerSpot>& stickerSpots() const;
    // Adds a place for a sticker.
    void addStickerSpot(StickerSpot spot);

private:
    std::string name_;
    std::vector<ModelPart> parts_;
    std::vector<StickerSpot> stickerSpots_;
};

}
