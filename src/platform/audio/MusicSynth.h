#pragma once
// A small synthesiser that plays a MusicScore into one looping clip: an oscillator and an envelope
// per note, two percussion voices, and the tails of the last notes folded over onto the start, so
// the clip loops without a gap or a click. The mixer then plays it on one of its own voices.
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/MusicScore.h"

namespace trelm {

// Renders the whole loop of `score` at the mixer's rate, its peak kept at or below 0.9.
std::shared_ptr<const AudioClip> renderScore(const MusicScore& score, std::string name);

}
