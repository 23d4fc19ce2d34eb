#pragma once
// What lies past the city, so no camera looks out at bare ground and haze: the open sea beyond the
// harbour to the horizon, and a ring of green hills round the other three sides. The quay gets a
// kerb and a railing that stop a bus rolling towards the water, with one slipway left open at its
// west end, so the water can still be reached on purpose.
#include <vector>

#include "platform/geometry/MeshData.h"
#include "scenes/models/CityPlacement.h"

namespace trelm {

class Scene;

struct WorldEdgeShape {
    float innerRadius = 200;  // metres from the city's middle where the hills begin
    float outerRadius = 430;
    float peakMetres = 70;
};

// The hills as one mesh: an open ring round the middle, highest part way out, with the sea's side
// (towards -z) left flat and low, so the harbour opens onto the sea.
MeshData hillRing(const WorldEdgeShape& shape);
// Height of that ring at a point, 0 inside it.
float hillHeight(const WorldEdgeShape& shape, Vec2 at);

// Adds the sea, the hills and the quay's railing to the level scene.
void buildWorldEdge(Scene& scene, const std::vector<CityPlacement>& city);

}
