/*
 * Makes the listener enabled last the audio service's current one; disabling an older listener
 * leaves the newer in place.
 */
#include "platform/audio/SoundListener.h"

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"

namespace trelm {

void SoundListener::onEnable() { engine().service<Audio>().listener_ = Ref<SoundListener>(*this); }

void SoundListener::onDisable() {
    Audio& a = engine().service<Audio>();
    if (a.listener_.get() == this) a.listener_ = nullptr;
}

}
