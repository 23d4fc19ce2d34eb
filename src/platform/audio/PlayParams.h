#pragma once
// How a voice plays its clip.
#include <cstdint>
#include <optional>

#include "platform/core/Math.h"

namespace trelm {

struct PlayParams {
    float volume = 1.0f;
    bool loop = false;
    // Set for a sound in the world; unset plays straight to both ears at full level.
    std::optional<Vec3> position = std::nullopt;
    // Full level up to minDistance, fading linearly to silence at maxDistance.
    float minDistance = 1.0f;
    float maxDistance = 50.0f;
    // Whoever started the voice (0 = nobody); stopOwner() silences all of an owner's voices at once.
    std::uint64_t owner = 0;
};

}
