/*
 * Passes the listener's pose and the sources' positions to the mixer each frame, then advances it.
 */
#include "platform/audio/Audio.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundListener.h"
#include "platform/core/Engine.h"

namespace trelm {

Audio::Audio(Engine& engine) : engine_(engine), mixer_(64, engine.log()) {}

void Audio::draw(Engine& engine) {
    if (SoundListener* l = listener_.get()) {
        const Transform& t = l->gameObject().transform();
        mixer_.setListener(t.position(), t.forward(), t.up());
    }
    // Non-spatial sources are skipped because giving their voice a position would make it
    // positional.
    for (AudioSource* s : sources_)
        if (s->spatial && s->voice_) mixer_.setPosition(s->voice_, s->gameObject().transform().position());
    mixer_.advance(engine.time().unscaledDeltaTime());
}

}
