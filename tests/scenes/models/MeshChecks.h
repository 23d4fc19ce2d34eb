#pragma once
// Checks shared by the model kit tests: mesh validity, watertightness and enclosed volume.
#include <gtest/gtest.h>

#include "platform/geometry/MeshData.h"
#include "scenes/models/Model.h"

namespace trelm::test {

// Indices in range and a multiple of 3, finite data, unit normals, winding agreeing with normals.
::testing::AssertionResult meshIsValid(const MeshData& mesh);
// Every part of the model passes meshIsValid and has at least one triangle.
::testing::AssertionResult modelIsValid(const Model& model);
// Every edge is matched by the same edge running the other way: closed and consistently wound.
::testing::AssertionResult meshIsClosed(const MeshData& mesh);
// Volume enclosed by a closed mesh; positive when its faces wind outward.
double signedVolume(const MeshData& mesh);
// Every triangle's three vertex normals are identical (flat shading).
bool isFlatShaded(const MeshData& mesh);

}
