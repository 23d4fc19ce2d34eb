/*
 * Starts one endless ping-pong scale tween on its object and leaves the rest to the tween service.
 */
#include "effects/ScaleBtnEffect.h"

#include "platform/core/Engine.h"
#include "platform/tween/Tweens.h"

namespace trelm {

void ScaleBtnEffect::declare(Declare<ScaleBtnEffect>& d) { d.field("targetScale", &ScaleBtnEffect::targetScale); }

void ScaleBtnEffect::start() {
    ScaleTween pulse;
    // Read once here, so changing targetScale later does not alter the running pulse.
    pulse.to = targetScale;
    pulse.seconds = 0.5f;
    pulse.ease = Ease::EaseOutElastic;
    pulse.loop = TweenLoop::PingPong;
    engine().service<Tweens>().scaleTo(gameObject(), pulse);
}

}
