#pragma once
// Which of a frame's instances draw into the shadow map, grouped into instanced draws. Only the
// depth counts there, so instances of one mesh share a draw whatever their materials, split only
// by whether both faces must be drawn.
#include <cstdint>
#include <vector>

#include "platform/render/RenderList.h"

namespace trelm {

struct ShadowBatch {
    MeshId mesh;
    bool doubleSided = false;
    std::uint32_t first = 0;  // start in ShadowBatcher::order()
    std::uint32_t count = 0;
};

class ShadowBatcher {
public:
    // The casters inside the light's volume `lightViewProjection`: opaque, casting, not cut out
    // (a cut-out would cast its whole quad). `meshBounds` as for MeshBatcher::build.
    void select(const std::vector<MeshInstance>& instances, const glm::mat4& lightViewProjection,
                const std::vector<glm::vec4>& meshBounds);
    // Indices of the casters select() found, in list order.
    const std::vector<std::uint32_t>& selected() const { return selected_; }
    // Groups the instances `which` (indices into `instances`) into batches.
    void group(const std::vector<MeshInstance>& instances, const std::vector<std::uint32_t>& which);
    // select(), then group() of all it found.
    void build(const std::vector<MeshInstance>& instances, const glm::mat4& lightViewProjection,
               const std::vector<glm::vec4>& meshBounds);
    // Instance indices of the last grouping, each batch a contiguous run.
    const std::vector<std::uint32_t>& order() const { return order_; }
    const std::vector<ShadowBatch>& batches() const { return batches_; }
    // Whether an instance may cast at all, wherever it stands.
    static bool casts(const MeshInstance& instance);

private:
    std::vector<std::uint32_t> selected_;
    std::vector<std::uint32_t> order_;
    std::vector<ShadowBatch> batches_;
};

}
