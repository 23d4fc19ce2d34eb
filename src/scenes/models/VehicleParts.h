#pragma once
// Pieces every vehicle shares: wheels as their own parts, arch-cut skirts, glass and decal panels.
#include <string>
#include <vector>

#include "scenes/models/MeshBuilder.h"
#include "scenes/models/Model.h"

namespace trelm {

// Right is +X: a vehicle faces +Z and the engine shows +X on the right of a camera facing +Z.
class VehicleParts {
public:
    // Adds "Tyre<tag>" and "Wheel<tag>" parts pivoting on the axle centre (axle along X) so they can spin.
    static void addWheel(Model& model, const std::string& tag, Vec3 centre, float radius, float width);
    // Adds a wheel pair on each axle z, front first; tags read _FL/_FR, _ML/_MR, _RL/_RR.
    static void addAxles(Model& model, const std::vector<float>& axleZ, float halfTrack, float radius,
                         float width);
    // Appends full-width skirt boxes from zMin to zMax, cut open around each axle so the wheels show.
    static void skirts(MeshBuilder& b, float width, float zMin, float zMax, float yBottom, float yTop,
                       const std::vector<float>& axleZ, float gapHalf);
    // Appends a thin slab on the flat quad abcd, thickened along `outward` (glass and decals on slopes).
    static void panel(MeshBuilder& b, Vec3 a, Vec3 bb, Vec3 c, Vec3 d, Vec3 outward);
};

}
