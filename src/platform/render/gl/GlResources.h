#pragma once
// Meshes and textures the renderer holds, addressed by the plain ids a RenderList carries.
// Ids are never reused, so a stale id draws nothing rather than someone else's mesh.
#include <memory>
#include <vector>

#include "platform/core/Log.h"
#include "platform/geometry/MeshData.h"
#include "platform/render/gl/GlMesh.h"
#include "platform/render/gl/GlTexture.h"
#include "platform/render/RenderList.h"

namespace trelm {

class GlResources {
public:
    // Needs a current GL context: makes the plain white texture untextured draws sample.
    // Writes its warnings to `log` (its renderer's).
    explicit GlResources(const LogTarget& log);

    // Uploads a mesh; an invalid id (and a logged warning) for an empty or broken one.
    MeshId addMesh(const MeshData& data);
    // Frees a mesh; its id then draws nothing.
    void removeMesh(MeshId id);
    // The mesh for an id, nullptr for none or a removed one.
    const GlMesh* mesh(MeshId id) const;
    // Model-space bounding spheres indexed by id value; radius < 0 marks a missing mesh.
    const std::vector<glm::vec4>& meshBounds() const { return bounds_; }

    // Uploads a texture; an invalid id (and a logged warning) for bad data.
    TextureId addTexture(const TextureData& data, TextureSampling sampling);
    // Replaces a texture's pixels (the size may change); false for an unknown id or bad data.
    bool updateTexture(TextureId id, const TextureData& data, TextureSampling sampling);
    // Frees a texture; its id then samples white.
    void removeTexture(TextureId id);
    // The GL texture name for an id, the white texture for none or unknown.
    unsigned textureName(TextureId id) const;

private:
    const LogTarget& log_;
    std::vector<std::unique_ptr<GlMesh>> meshes_;  // index = id - 1
    std::vector<glm::vec4> bounds_;                // index = id (slot 0 unused)
    std::vector<std::unique_ptr<GlTexture>> textures_;
    GlTexture white_;
};

}
