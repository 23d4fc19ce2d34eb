#pragma once
// What a destroyed vehicle leaves behind.
#include <cstdint>

#include "scenes/models/Model.h"

namespace trelm {

class WreckModels {
public:
    // Returns a burnt, crushed copy of `source` as "Body" plus "Chassis" for its running gear and
    // metal fittings (when it has any), both on slot Wreck:
    // glass, lights and decals are gone, the shell is flattened and crumpled, `seed` varies the damage.
    static Model wreckOf(const Model& source, std::uint64_t seed);
};

}
