#pragma once
// Humanoid robots about 6 m tall, built from poseable parts.
#include "scenes/models/Model.h"

namespace trelm {

// Pivots: "Body" is the torso (waist pivot), "Head" (neck), "ArmL"/"ArmR" (shoulders),
// "LegL"/"LegR" (hips), "Pelvis". Glass, Lights and Stickers follow Body, Eyes follow Head,
// TyreL/TyreR follow the legs. Right is +X, as the engine shows it.
class RobotModels {
public:
    // Returns the bus turned robot, in the bus's red with its windscreen on the chest.
    static Model robot();
    // Returns the darker, spiked enemy robot with red eyes.
    static Model robotEnemy();
};

}
