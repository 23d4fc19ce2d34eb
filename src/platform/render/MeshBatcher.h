#pragma once
// Turns a frame's mesh instances into instanced draws. Colour travels per instance, so instances
// that differ only in colour still share a draw; everything else about the material must match.
#include <cstdint>
#include <vector>

#include "platform/render/RenderList.h"

namespace trelm {

struct MeshBatch {
    MeshId mesh;
    const DrawMaterial* material = nullptr;  // the batch's material; its colour is ignored
    std::uint32_t first = 0;             // start in MeshBatcher::order()
    std::uint32_t count = 0;
};

class MeshBatcher {
public:
    // Sorts the visible instances into batches. Opaque: grouped by mesh and material, nearest group
    // first and nearest instance first inside, so depth testing rejects hidden pixels early. Alpha
    // blended: back to front, neighbours with the same mesh and material merged. `meshBounds` holds
    // model-space spheres by mesh id (radius < 0: no such mesh); empty means no culling. Instances
    // marked out of view are left out either way.
    void build(const std::vector<MeshInstance>& instances, const glm::mat4& viewProjection, Vec3 cameraPosition,
               const std::vector<glm::vec4>& meshBounds);
    // Instance indices, each batch a contiguous run.
    const std::vector<std::uint32_t>& order() const { return order_; }
    // Opaque batches in draw order.
    const std::vector<MeshBatch>& opaque() const { return opaque_; }
    // Alpha-blended batches in draw order.
    const std::vector<MeshBatch>& blended() const { return blended_; }
    // Instances dropped outside the view or with an unknown mesh.
    std::uint32_t culled() const { return culled_; }
    // Whether two instances' materials can share one draw (all equal but colour).
    static bool batchable(const DrawMaterial& a, const DrawMaterial& b);

private:
    std::vector<std::uint32_t> order_;
    std::vector<MeshBatch> opaque_;
    std::vector<MeshBatch> blended_;
    std::vector<float> distance_;
    std::vector<std::uint32_t> blendedIndices_;
    std::uint32_t culled_ = 0;
};

}
