#pragma once
// A bus's engine hum: the looping AudioSource beside it grows louder with the CarController's
// speed, from an idle murmur to full at `fullKmh`.
#include <memory>

#include "platform/core/Script.h"

namespace trelm {

class AudioClip;

class EngineHum : public Script<EngineHum> {
public:
    static constexpr const char* kTypeName = "EngineHum";
    static void declare(Declare<EngineHum>& d);

    float idleVolume = 0.08f;
    float fullVolume = 0.45f;
    float fullKmh = 80.0f;

    // The hum itself: a low buzz with a seamless loop, made once.
    static const std::shared_ptr<const AudioClip>& clip();
    // The volume at `kmh`.
    float volumeAt(float kmh) const;

    void update() override;
};

}
