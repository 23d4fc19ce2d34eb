/*
 * Sorts one frame's instances into runs that can each be drawn at once. build first drops what is
 * not visible, then places the opaque indices in order_ and appends the blended ones, so both
 * batch lists point into the same array. Batches keep pointers to materials inside the caller's
 * instances, so that vector must stay alive and unchanged while they are used.
 */
#include "platform/render/MeshBatcher.h"

#include <algorithm>
#include <tuple>

#include "platform/render/Frustum.h"

namespace trelm {
namespace {

// Colour and receivesShadow are left out, so they never split a batch. Blend mode is also missing,
// which is why batchable compares it separately.
auto materialKey(const DrawMaterial& m) {
    return std::make_tuple(m.texture.value, m.detailTexture.value, m.lit, m.doubleSided, m.alphaClip,
                           m.textureOffset.x, m.textureOffset.y, m.textureScale.x, m.textureScale.y, m.detailScale.x,
                           m.detailScale.y, m.detailStrength);
}

bool sameBatch(const MeshInstance& a, const MeshInstance& b) {
    return a.mesh == b.mesh && MeshBatcher::batchable(a.material, b.material);
}

}

bool MeshBatcher::batchable(const DrawMaterial& a, const DrawMaterial& b) {
    return a.blend == b.blend && materialKey(a) == materialKey(b);
}

void MeshBatcher::build(const std::vector<MeshInstance>& instances, const glm::mat4& viewProjection,
                        Vec3 cameraPosition, const std::vector<glm::vec4>& meshBounds) {
    order_.clear();
    opaque_.clear();
    blended_.clear();
    blendedIndices_.clear();
    culled_ = 0;
    distance_.assign(instances.size(), 0.0f);
    const bool cull = !meshBounds.empty();
    const Frustum frustum(viewProjection);

    for (std::uint32_t i = 0; i < instances.size(); ++i) {
        const MeshInstance& inst = instances[i];
        const glm::vec3 origin(inst.model[3]);
        // Squared distance orders the same as true distance and saves the square root. It is
        // measured to the instance's origin, not its nearest point.
        distance_[i] = glm::dot(origin - cameraPosition, origin - cameraPosition);
        if (!inst.inView) {
            ++culled_;
            continue;
        }
        if (cull) {
            // The id is checked against the array size before it is used as an index; a negative
            // radius marks an id with no mesh.
            if (!inst.mesh.valid() || inst.mesh.value >= meshBounds.size() || meshBounds[inst.mesh.value].w < 0.0f) {
                ++culled_;
                continue;
            }
            const glm::vec4 sphere = placedSphere(inst.model, meshBounds[inst.mesh.value]);
            if (frustum.outside(glm::vec3(sphere), sphere.w)) {
                ++culled_;
                continue;
            }
        }
        if (inst.material.blend == BlendMode::Opaque)
            order_.push_back(i);
        else
            blendedIndices_.push_back(i);
    }

    // Mesh and material come before distance, so equal ones end up side by side and the loop below
    // needs to compare only with the last batch.
    std::sort(order_.begin(), order_.end(), [&](std::uint32_t a, std::uint32_t b) {
        const MeshInstance& x = instances[a];
        const MeshInstance& y = instances[b];
        if (x.mesh.value != y.mesh.value) return x.mesh.value < y.mesh.value;
        const auto kx = materialKey(x.material), ky = materialKey(y.material);
        if (kx != ky) return kx < ky;
        return distance_[a] < distance_[b];
    });
    for (std::uint32_t i = 0; i < order_.size(); ++i) {
        if (opaque_.empty() || !sameBatch(instances[order_[opaque_.back().first]], instances[order_[i]]))
            opaque_.push_back(MeshBatch{instances[order_[i]].mesh, &instances[order_[i]].material, i, 0});
        ++opaque_.back().count;
    }
    // Batches are contiguous runs of order_, so reordering the batch list leaves order_ valid.
    std::sort(opaque_.begin(), opaque_.end(), [&](const MeshBatch& a, const MeshBatch& b) {
        // The first instance of a batch is its nearest, so it stands for the whole batch.
        return distance_[order_[a.first]] < distance_[order_[b.first]];
    });

    // Blending needs far before near, so only neighbours may merge: meshes A, B, A from far to
    // near stay three batches, while A, A, B become two. Stable sorting keeps equal distances in
    // list order.
    std::stable_sort(blendedIndices_.begin(), blendedIndices_.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return distance_[a] > distance_[b]; });
    for (std::uint32_t idx : blendedIndices_) {
        // Taken before the push, so it is the index of this instance: after five opaque ones the
        // first blended batch starts at 5.
        const auto pos = static_cast<std::uint32_t>(order_.size());
        order_.push_back(idx);
        if (blended_.empty() || !sameBatch(instances[order_[blended_.back().first]], instances[idx]))
            blended_.push_back(MeshBatch{instances[idx].mesh, &instances[idx].material, pos, 0});
        ++blended_.back().count;
    }
}

}
