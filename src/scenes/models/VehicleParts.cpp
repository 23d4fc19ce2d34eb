/*
 * Builds the pieces vehicle models have in common out of cylinders, boxes and hexahedra. Wheels
 * become model parts of their own, placed by addAxles through addWheel, while skirts and panel
 * only append geometry to a builder the caller passes in. Nothing is kept between calls.
 */
#include "scenes/models/VehicleParts.h"

#include <algorithm>
#include <cmath>

#include "scenes/models/MaterialSlot.h"
#include "scenes/models/Palette.h"

namespace trelm {
namespace {

constexpr int kTyreSegments = 10;
constexpr int kRimSegments = 8;

// One to four axles give F; F, R; F, M, R; and F, M1, M2, R, so a lone axle counts as front.
std::string axleLabel(std::size_t i, std::size_t count) {
    if (i == 0) return "F";
    if (i + 1 == count) return "R";
    if (count == 3) return "M";
    std::string label = "M";
    label += std::to_string(i);
    return label;
}

}

void VehicleParts::addWheel(Model& model, const std::string& tag, Vec3 centre, float radius, float width) {
    // The meshes are built round the origin and placed by the part's position, so turning the part
    // spins it about its axle.
    const Quat axleAlongX = glm::angleAxis(glm::radians(90.0f), Vec3(0, 0, 1));
    MeshBuilder tyre;
    tyre.setTransform(Vec3(0.0f), axleAlongX);
    // A tread pattern repeats a few times across the wall and round the tread.
    tyre.setUvScale(Vec2(2.5f));
    tyre.cylinder(Vec3(0.0f), radius, width, kTyreSegments);
    model.addPart("Tyre" + tag, MaterialSlot::Tyre, Palette::Tyre, tyre.take(), centre);

    // The rim stands a little proud of the tyre walls so it reads from the side.
    MeshBuilder rim;
    rim.setTransform(Vec3(0.0f), axleAlongX);
    rim.cylinder(Vec3(0.0f), radius * 0.58f, width + 0.04f, kRimSegments);
    model.addPart("Wheel" + tag, MaterialSlot::Wheel, Palette::Rim, rim.take(), centre);
}

void VehicleParts::addAxles(Model& model, const std::vector<float>& axleZ, float halfTrack, float radius,
                            float width) {
    for (std::size_t i = 0; i < axleZ.size(); ++i) {
        const std::string label = axleLabel(i, axleZ.size());
        addWheel(model, "_" + label + "R", {halfTrack, radius, axleZ[i]}, radius, width);
        addWheel(model, "_" + label + "L", {-halfTrack, radius, axleZ[i]}, radius, width);
    }
}

void VehicleParts::skirts(MeshBuilder& b, float width, float zMin, float zMax, float yBottom, float yTop,
                          const std::vector<float>& axleZ, float gapHalf) {
    std::vector<float> axles = axleZ;
    std::sort(axles.begin(), axles.end());
    float from = zMin;
    auto run = [&](float to) {
        // Also drops the negative lengths that overlapping gaps or an axle outside the range
        // produce.
        if (to - from > 0.05f)
            b.box({0.0f, (yBottom + yTop) * 0.5f, (from + to) * 0.5f}, {width, yTop - yBottom, to - from});
    };
    // With zMin -2, zMax 2, axles at -1.2 and 1.2 and gapHalf 0.5, the boxes span -2 to -1.7, -0.7
    // to 0.7 and 1.7 to 2.
    for (float z : axles) {
        run(std::min(z - gapHalf, zMax));
        from = std::max(from, z + gapHalf);
    }
    run(zMax);
}

void VehicleParts::panel(MeshBuilder& b, Vec3 a, Vec3 bb, Vec3 c, Vec3 d, Vec3 outward) {
    // The length of outward is the slab's thickness, as it is not normalised here.
    b.hexahedron({a, bb, c, d, a + outward, bb + outward, c + outward, d + outward});
}

}
