/*
 * Picks the shadow casters and arranges them into runs that share a mesh and sidedness. select()
 * keeps their indices in list order, and group() sorts its own copy, so selected() stays valid
 * after build(). The results are indices, so they hold only for the instance vector that was
 * passed in.
 */
#include "platform/render/ShadowBatcher.h"

#include <algorithm>

#include "platform/render/Frustum.h"

namespace trelm {

bool ShadowBatcher::casts(const MeshInstance& i) {
    return i.castsShadow && i.material.blend == BlendMode::Opaque && i.material.alphaClip <= 0.0f;
}

void ShadowBatcher::select(const std::vector<MeshInstance>& instances, const glm::mat4& lightViewProjection,
                           const std::vector<glm::vec4>& meshBounds) {
    selected_.clear();
    const Frustum volume(lightViewProjection);
    for (std::uint32_t i = 0; i < instances.size(); ++i) {
        const MeshInstance& inst = instances[i];
        if (!casts(inst) || !inst.mesh.valid()) continue;
        // Empty bounds turn the volume test off and keep every caster; otherwise a mesh id past
        // the end or a negative radius drops the instance.
        if (!meshBounds.empty()) {
            if (inst.mesh.value >= meshBounds.size() || meshBounds[inst.mesh.value].w < 0.0f) continue;
            const glm::vec4 sphere = placedSphere(inst.model, meshBounds[inst.mesh.value]);
            if (volume.outside(glm::vec3(sphere), sphere.w)) continue;
        }
        selected_.push_back(i);
    }
}

void ShadowBatcher::group(const std::vector<MeshInstance>& instances, const std::vector<std::uint32_t>& which) {
    order_ = which;
    batches_.clear();
    const auto key = [&](std::uint32_t i) {
        return std::make_pair(instances[i].mesh.value, instances[i].material.doubleSided);
    };
    // Equal keys fall back to the index, so the order is the same on each run.
    std::sort(order_.begin(), order_.end(), [&](std::uint32_t a, std::uint32_t b) {
        return key(a) != key(b) ? key(a) < key(b) : a < b;
    });
    // Sorted meshes 4, 4, 7 of equal sidedness give two batches: first 0, count 2, and first 2,
    // count 1.
    for (std::uint32_t i = 0; i < order_.size(); ++i) {
        const MeshInstance& inst = instances[order_[i]];
        if (batches_.empty() || batches_.back().mesh != inst.mesh ||
            batches_.back().doubleSided != inst.material.doubleSided)
            batches_.push_back(ShadowBatch{inst.mesh, inst.material.doubleSided, i, 0});
        ++batches_.back().count;
    }
}

void ShadowBatcher::build(const std::vector<MeshInstance>& instances, const glm::mat4& lightViewProjection,
                          const std::vector<glm::vec4>& meshBounds) {
    select(instances, lightViewProjection, meshBounds);
    group(instances, selected_);
}

}
