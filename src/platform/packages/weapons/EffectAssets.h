#pragma once
// The pictures and sounds the kit's combat effects share, made once per engine on first use, so
// the game needs no files for them: a soft round dot for particles and flashes, a unit box for
// tracers, and generated shot, launch, spark and blast sounds.
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

namespace trelm {

class Engine;

class EffectAssets {
public:
    explicit EffectAssets(Engine&);

    TexturePtr softDot;  // white, fading to transparent at the rim
    TexturePtr lockRing; // white ring with four ticks, for the lock-on marker
    MeshPtr unitBox;     // 1 m cube centred on its origin
    std::shared_ptr<const AudioClip> gunShot;
    std::shared_ptr<const AudioClip> missileLaunch;
    std::shared_ptr<const AudioClip> spark;
    std::shared_ptr<const AudioClip> blast;
};

}
