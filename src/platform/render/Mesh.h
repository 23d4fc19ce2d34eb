#pragma once
// A mesh asset shared by every renderer that shows it; uploaded by the renderer on first use.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/geometry/MeshData.h"
#include "platform/render/ReleasedAssets.h"

namespace trelm {

class Mesh {
public:
    Mesh(std::string name, MeshData data) : name_(std::move(name)), data_(std::move(data)), id_(nextId()) {
        if (data_.vertices.empty()) return;
        min_ = max_ = data_.vertices.front().position;
        for (const MeshVertex& v : data_.vertices) {
            min_ = glm::min(min_, v.position);
            max_ = glm::max(max_, v.position);
            if (!(v.color.a >= 1.0f)) opaqueColours_ = false;
        }
    }
    // The backends free their upload of it. A copy shares the id, so if one dies first the other
    // is simply uploaded again at its next draw.
    ~Mesh() { ReleasedAssets::meshReleased(id_); }

    const std::string& name() const { return name_; }
    const MeshData& data() const { return data_; }
    // Triangles in the mesh.
    std::size_t triangles() const { return data_.indices.size() / 3; }
    // Corners of the box around every vertex, in mesh space.
    Vec3 boundsMin() const { return min_; }
    Vec3 boundsMax() const { return max_; }
    // Whether every vertex colour has full alpha, so blending it shows nothing behind.
    bool opaqueColours() const { return opaqueColours_; }
    // Unique for the run, never reused.
    std::uint64_t id() const { return id_; }

private:
    static std::uint64_t nextId() {
        static std::atomic<std::uint64_t> next{1};
        return next++;
    }
    std::string name_;
    MeshData data_;
    std::uint64_t id_;
    Vec3 min_{0.0f}, max_{0.0f};
    bool opaqueColours_ = true;
};

using MeshPtr = std::shared_ptr<const Mesh>;

}
