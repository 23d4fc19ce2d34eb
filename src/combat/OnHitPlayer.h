#pragma once
// A contact hazard (an enemy car's ram, a spiked barrier): each touch of the player's body plays
// one of its sounds and takes `Damage` off the body's health, the body itself passed as the
// killer. The robot has no DamageManager and takes nothing.
//
// The scene puts it on an object with a solid collider (or its body).
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Script.h"

namespace trelm {

class OnHitPlayer : public Script<OnHitPlayer> {
public:
    static constexpr const char* kTypeName = "OnHitPlayer";
    static void declare(Declare<OnHitPlayer>& d);

    int Damage = 100;
    std::vector<std::shared_ptr<const AudioClip>> SoundOnHit;  // one plays at random; may be empty

    void onCollisionEnter(const Collision& collision) override;
};

}
