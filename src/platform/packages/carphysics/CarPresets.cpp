#include "platform/packages/carphysics/CarPresets.h"

#include <array>

namespace trelm {
namespace {

WheelSettings wheel(float rest, float travel, float stiffness, float compression, float relaxation, float slip,
                    float roll) {
    WheelSettings w;
    w.suspensionRestLength = rest;
    w.suspensionTravel = travel;
    w.suspensionStiffness = stiffness;
    w.dampingCompression = compression;
    w.dampingRelaxation = relaxation;
    w.frictionSlip = slip;
    w.rollInfluence = roll;
    return w;
}

// Damping sits at about half of critical (2 * sqrt(stiffness / wheels)), so a car settles in
// one bounce. The bus leans least: its centre of mass sits high on a narrow track.
const std::array<CarTuning, 3> kPresets = {{
    //  mass    engine   brake    hand     coast   steer topFrac rate  top     reverse stop
    {10000.0f, 18000.0f, 60000.0f, 30000.0f, 2500.0f, 35.0f, 0.30f, 60.0f, 90.0f, 15.0f, 1.5f,
     wheel(0.35f, 0.20f, 25.0f, 2.5f, 3.5f, 1.0f, 0.05f)},
    {1300.0f, 9000.0f, 18000.0f, 9000.0f, 500.0f, 38.0f, 0.35f, 180.0f, 170.0f, 30.0f, 1.5f,
     wheel(0.25f, 0.15f, 45.0f, 3.0f, 4.0f, 1.6f, 0.10f)},
    {1200.0f, 4200.0f, 12000.0f, 6000.0f, 450.0f, 32.0f, 0.40f, 90.0f, 70.0f, 15.0f, 1.5f,
     wheel(0.28f, 0.18f, 32.0f, 2.4f, 3.2f, 1.2f, 0.10f)},
}};

}

const CarTuning& carPreset(CarPreset kind) { return kPresets[static_cast<std::size_t>(kind)]; }

}
