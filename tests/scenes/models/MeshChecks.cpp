/*
 * Inspects triangle meshes for the model tests, returning assertion results that explain a
 * failure, or plain measurements. The validity check works in stages, each making the next one
 * possible: index count, vertex data, index range, then winding. The closure, volume and shading
 * checks read vertices through the indices without a range test, so they need a mesh whose indices
 * are in range.
 */
#include "MeshChecks.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>

namespace trelm::test {
namespace {

bool finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

using Key = std::tuple<long, long, long>;

// Positions snapped to 0.1 mm so corners shared by separately emitted faces compare equal.
Key key(Vec3 p) {
    // For example, 0.50003 and 0.49998 both become 5000.
    return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

}

::testing::AssertionResult meshIsValid(const MeshData& mesh) {
    // A mesh with no indices passes here, so callers that need geometry test for that themselves.
    if (mesh.indices.size() % 3 != 0)
        return ::testing::AssertionFailure() << mesh.indices.size() << " indices is not a multiple of 3";
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        const MeshVertex& v = mesh.vertices[i];
        // This must come before the length test: a NaN length compares false and would slip
        // through it.
        if (!finite(v.position) || !finite(v.normal) || !std::isfinite(v.uv.x) || !std::isfinite(v.uv.y))
            return ::testing::AssertionFailure() << "vertex " << i << " has a non-finite value";
        if (std::abs(glm::length(v.normal) - 1.0f) > 1e-3f)
            return ::testing::AssertionFailure() << "vertex " << i << " normal length " << glm::length(v.normal);
    }
    // The winding loop below reads vertices through these indices, so the range has to be proven
    // first.
    for (std::size_t i = 0; i < mesh.indices.size(); ++i)
        if (mesh.indices[i] >= mesh.vertices.size())
            return ::testing::AssertionFailure() << "index " << i << " = " << mesh.indices[i] << " out of range "
                                                 << mesh.vertices.size();
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const MeshVertex& a = mesh.vertices[mesh.indices[i]];
        const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
        const MeshVertex& c = mesh.vertices[mesh.indices[i + 2]];
        const Vec3 n = glm::cross(b.position - a.position, c.position - a.position);
        // The cross product's length is twice the triangle's area. A sliver this small has no
        // reliable direction to normalize, so its winding is not judged.
        if (glm::length(n) < 1e-7f) continue;
        // The first corner's normal is the one compared, and a normal lying in the triangle's
        // plane fails too.
        if (glm::dot(glm::normalize(n), a.normal) <= 0.0f)
            return ::testing::AssertionFailure() << "triangle " << i / 3 << " winds against its normal";
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult modelIsValid(const Model& model) {
    if (model.parts().empty()) return ::testing::AssertionFailure() << model.name() << " has no parts";
    for (const ModelPart& p : model.parts()) {
        if (p.mesh.indices.empty()) return ::testing::AssertionFailure() << "part " << p.name << " is empty";
        if (auto r = meshIsValid(p.mesh); !r) return ::testing::AssertionFailure() << "part " << p.name << ": " << r.message();
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult meshIsClosed(const MeshData& mesh) {
    // Each directed edge adds one to its own entry and takes one from its reverse, so a properly
    // matched pair leaves both at zero.
    std::map<std::pair<Key, Key>, int> edges;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        for (int k = 0; k < 3; ++k) {
            const Key a = key(mesh.vertices[mesh.indices[i + k]].position);
            const Key b = key(mesh.vertices[mesh.indices[i + (k + 1) % 3]].position);
            if (a == b) continue;
            ++edges[{a, b}];
            --edges[{b, a}];
        }
    }
    // An unmatched edge leaves both its entries non-zero and is counted twice: a lone triangle
    // reports 6.
    int open = 0;
    for (const auto& [edge, balance] : edges)
        if (balance != 0) ++open;
    if (open) return ::testing::AssertionFailure() << open << " unmatched directed edges";
    return ::testing::AssertionSuccess();
}

double signedVolume(const MeshData& mesh) {
    double v = 0.0;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const glm::dvec3 a(mesh.vertices[mesh.indices[i]].position);
        const glm::dvec3 b(mesh.vertices[mesh.indices[i + 1]].position);
        const glm::dvec3 c(mesh.vertices[mesh.indices[i + 2]].position);
        // This is the signed volume of the tetrahedron between the triangle and the origin. Over a
        // closed mesh the parts outside cancel, so the origin may lie anywhere.
        v += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    return v;
}

bool isFlatShaded(const MeshData& mesh) {
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const Vec3 n = mesh.vertices[mesh.indices[i]].normal;
        for (int k = 1; k < 3; ++k)
            if (glm::distance(n, mesh.vertices[mesh.indices[i + k]].normal) > 1e-5f) return false;
    }
    return true;
}

}
