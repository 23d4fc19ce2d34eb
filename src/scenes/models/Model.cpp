/*
 * Stores a model's parts and sticker spots and answers questions about them by walking the part
 * list each time, with nothing cached. Counts and bounds therefore follow edits made through
 * parts(), find() or the reference from addPart().
 */
#include "scenes/models/Model.h"

#include <utility>

namespace trelm {

Model::Model(std::string name) : name_(std::move(name)) {}

const std::string& Model::name() const {
    return name_;
}

void Model::setName(std::string name) {
    name_ = std::move(name);
}

// Rotation, scale and parent keep their defaults for the caller to fill in. The returned
// reference, like pointers from find(), can dangle after the next addPart(), because the vector
// may reallocate.
ModelPart& Model::addPart(std::string name, std::string material, Color color, MeshData mesh, Vec3 position,
                          std::string follows) {
    ModelPart part;
    part.name = std::move(name);
    part.material = std::move(material);
    part.color = color;
    part.mesh = std::move(mesh);
    part.position = position;
    part.follows = std::move(follows);
    parts_.push_back(std::move(part));
    return parts_.back();
}

// Names are not checked for duplicates; the first match in insertion order wins.
ModelPart* Model::find(std::string_view name) {
    for (ModelPart& p : parts_)
        if (p.name == name) return &p;
    return nullptr;
}

const ModelPart* Model::find(std::string_view name) const {
    for (const ModelPart& p : parts_)
        if (p.name == name) return &p;
    return nullptr;
}

std::vector<const ModelPart*> Model::partsWithMaterial(std::string_view material) const {
    std::vector<const ModelPart*> out;
    for (const ModelPart& p : parts_)
        if (p.material == material) out.push_back(&p);
    return out;
}

std::vector<ModelPart>& Model::parts() {
    return parts_;
}

const std::vector<ModelPart>& Model::parts() const {
    return parts_;
}

std::size_t Model::vertexCount() const {
    std::size_t n = 0;
    for (const ModelPart& p : parts_) n += p.mesh.vertices.size();
    return n;
}

std::size_t Model::triangleCount() const {
    std::size_t n = 0;
    for (const ModelPart& p : parts_) n += p.mesh.indices.size() / 3;
    return n;
}

// Transforms each vertex instead of the corners of a box, so rotated parts do not inflate the
// result. Without vertices, the default Aabb comes back.
Aabb Model::bounds() const {
    Aabb box;
    for (const ModelPart& p : parts_) {
        const glm::mat4 m = p.localMatrix();
        for (const MeshVertex& v : p.mesh.vertices) box.expand(Vec3(m * glm::vec4(v.position, 1.0f)));
    }
    return box;
}

const std::vector<StickerSpot>& Model::stickerSpots() const {
    return stickerSpots_;
}

void Model::addStickerSpot(StickerSpot spot) {
    stickerSpots_.push_back(spot);
}

}
