/*
 * Enabling starts a one-second scale tween and a timed hide; disabling sets the scale from which
 * the next showing grows.
 */
#include "effects/ScaleIt.h"

#include "platform/core/Engine.h"
#include "platform/tween/Tweens.h"

namespace trelm {
namespace {

constexpr double kShownSeconds = 4;

}

void ScaleIt::declare(Declare<ScaleIt>& d) { d.op("FalseIt", &ScaleIt::FalseIt); }

void ScaleIt::onEnable() {
    // This easing runs slightly past the target before settling, which gives the pop.
    engine().service<Tweens>().scaleTo(gameObject(), Vec3(0.8f, 0.4f, 1.0f), 1.0f, Ease::EaseOutBack);
    invoke("FalseIt", kShownSeconds);
}

void ScaleIt::FalseIt() { gameObject().setActive(false); }

void ScaleIt::onDisable() { gameObject().transform().setLocalScale(Vec3(0.0f, 0.4f, 0.0f)); }

}
