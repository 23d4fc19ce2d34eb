/*
 * Each frame, the speed of the car on this object is turned into a volume for the audio source
 * beside it.
 */
#include "effects/EngineHum.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/packages/carphysics/CarController.h"

namespace trelm {

void EngineHum::declare(Declare<EngineHum>& d) {
    d.field("idleVolume", &EngineHum::idleVolume);
    d.field("fullVolume", &EngineHum::fullVolume);
    d.field("fullKmh", &EngineHum::fullKmh);
}

const std::shared_ptr<const AudioClip>& EngineHum::clip() {
    static const auto hum = AudioClip::loopTone(55.0f, 1.0f, 0.7f, Waveform::Saw);
    return hum;
}

float EngineHum::volumeAt(float kmh) const {
    // A negative speed counts by its size, and beyond `fullKmh` the share stays at 1. With the
    // defaults, 40 km/h gives 0.5 and a volume of 0.265.
    const float share = std::clamp(std::abs(kmh) / fullKmh, 0.0f, 1.0f);
    return idleVolume + (fullVolume - idleVolume) * share;
}

void EngineHum::update() {
    const auto* car = gameObject().getComponent<CarController>();
    auto* source = gameObject().getComponent<AudioSource>();
    if (car && source) source->setVolume(volumeAt(car->currentSpeedKmh()));
}

}
