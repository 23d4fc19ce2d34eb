#pragma once
// The ears in the world: turns a source position into a level for each ear.
#include "platform/audio/StereoGain.h"
#include "platform/core/Math.h"

namespace trelm {

class AudioListener {
public:
    // Moves the ears; right is forward x up. A degenerate basis keeps the previous right vector.
    void set(Vec3 position, Vec3 forward, Vec3 up);
    // Where the ears are.
    Vec3 position() const { return position_; }
    // The unit vector pointing out of the right ear.
    Vec3 right() const { return right_; }

    // Distance factor: 1 up to minDistance, linear down to 0 at maxDistance.
    static float attenuation(float distance, float minDistance, float maxDistance);
    // Level for each ear of a source at `source`, including distance attenuation and pan.
    StereoGain gains(Vec3 source, float minDistance, float maxDistance) const;

private:
    // Default ears sit at the origin looking down -Z with +Y up, so right is +X.
    Vec3 position_{0.0f};
    Vec3 right_{1.0f, 0.0f, 0.0f};
};

}
