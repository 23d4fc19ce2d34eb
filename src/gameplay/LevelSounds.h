#pragma once
// The level's sounds, made from the audio generators once per run and shared: the briefing's
// typing, the time alert, the hits a damaged vehicle makes, and the explosion of a death. The
// scene builder puts them on the "TypingSound" and "TimeAlert" sources, in each DamageManager's
// HitSound, and on the wrecks' sources.
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace trelm {

using ClipPtr = std::shared_ptr<const AudioClip>;

class LevelSounds {
public:
    // A run of uneven key clicks, 0.56 s, that loops without a seam.
    static const ClipPtr& typing();
    // Two short high beeps in a second, in step with the timer's blinking; loops.
    static const ClipPtr& timeAlert();
    // Three different metal knocks, for one to be picked at random on each hit.
    static const std::vector<ClipPtr>& hits();
    // A long rumbling blast.
    static const ClipPtr& explosion();
};

}
