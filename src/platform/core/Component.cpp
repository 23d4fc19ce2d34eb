/*
 * Reaches the engine, name and log through the owning object, so those calls need an owner.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace trelm {

Engine& Component::engine() const { return owner_->engine(); }

const std::string& Component::name() const { return owner_->name(); }

Log& Component::log() const { return owner_->engine().log(); }

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy() && !removed_; }

void Component::setEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    // The new flag is kept even when the engine is not told, as before awake or under an inactive
    // object.
    if (!owner_ || removed_ || !awoken_ || !owner_->activeInHierarchy()) return;
    if (on) owner_->engine().onEnabledChanged(*this, true);
    else owner_->engine().onEnabledChanged(*this, false);
}

}
