/*
 * Stores meshes and textures in growing vectors and hands out each one's position plus one as its
 * id. Removal empties a slot but keeps it, so later ids do not shift. Lookups check the range and
 * then the slot, giving null for a missing mesh and the white texture for a missing texture.
 */
#include "platform/render/gl/GlResources.h"

#include "platform/core/Log.h"

namespace trelm {

// The entry for id 0 has a negative radius, so it reads as a missing mesh.
GlResources::GlResources(const LogTarget& log) : log_(log), bounds_{glm::vec4(0, 0, 0, -1)} {
    white_.upload(TextureData::solid(1, 1, Color{1, 1, 1, 1}), TextureSampling{true, false, false});
}

MeshId GlResources::addMesh(const MeshData& data) {
    auto mesh = std::make_unique<GlMesh>();
    if (!mesh->upload(data)) {
        log_.warning("render: mesh not uploaded (" + std::to_string(data.vertices.size()) + " vertices, " +
                     std::to_string(data.indices.size()) + " indices: empty or index out of range)");
        return {};
    }
    // Both vectors grow together, bounds_ staying one longer. The first mesh lands in meshes_[0]
    // and bounds_[1] and gets id 1.
    bounds_.push_back(mesh->bounds());
    meshes_.push_back(std::move(mesh));
    return MeshId{static_cast<std::uint32_t>(meshes_.size())};
}

void GlResources::removeMesh(MeshId id) {
    if (!id.valid() || id.value > meshes_.size()) return;
    meshes_[id.value - 1].reset();
    // Marks the sphere as missing too, for code that reads the bounds without calling mesh().
    bounds_[id.value].w = -1.0f;
}

const GlMesh* GlResources::mesh(MeshId id) const {
    if (!id.valid() || id.value > meshes_.size()) return nullptr;
    return meshes_[id.value - 1].get();
}

TextureId GlResources::addTexture(const TextureData& data, TextureSampling sampling) {
    auto texture = std::make_unique<GlTexture>();
    if (!texture->upload(data, sampling)) {
        log_.warning("render: texture not uploaded (" + std::to_string(data.width) + "x" +
                     std::to_string(data.height) + ", " + std::to_string(data.pixels.size()) + " bytes)");
        return {};
    }
    textures_.push_back(std::move(texture));
    return TextureId{static_cast<std::uint32_t>(textures_.size())};
}

bool GlResources::updateTexture(TextureId id, const TextureData& data, TextureSampling sampling) {
    // A removed texture cannot be revived through its old id.
    if (!id.valid() || id.value > textures_.size() || !textures_[id.value - 1]) return false;
    return textures_[id.value - 1]->upload(data, sampling);
}

void GlResources::removeTexture(TextureId id) {
    if (!id.valid() || id.value > textures_.size()) return;
    textures_[id.value - 1].reset();
}

unsigned GlResources::textureName(TextureId id) const {
    if (!id.valid() || id.value > textures_.size() || !textures_[id.value - 1]) return white_.id();
    return textures_[id.value - 1]->id();
}

}
