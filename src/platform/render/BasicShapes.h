#pragma once
// Unit shapes for checks, benchmarks and debug drawing; the game's models come from the model kit.
#include "platform/geometry/MeshData.h"

namespace trelm {

class BasicShapes {
public:
    // Axis-aligned box centred on the origin, flat-shaded, each face UV-mapped 0..1.
    static MeshData box(Vec3 size, Color color = {1, 1, 1, 1});
    // Horizontal quad facing +Y, centred on the origin, UVs running 0..uvRepeat across it.
    static MeshData plane(float width, float depth, float uvRepeat = 1.0f, Color color = {1, 1, 1, 1});
    // Vertical quad facing +Z (towards a default camera), UVs 0..1 with v up.
    static MeshData quad(float width, float height, Color color = {1, 1, 1, 1});
};

}
