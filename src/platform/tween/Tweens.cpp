#include "platform/tween/Tweens.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace trelm {

void Tweens::scaleTo(GameObject& object, const ScaleTween& tween) {
    Running r;
    r.target = Ref<GameObject>(object);
    r.spec = tween;
    if (r.spec.seconds < 0) r.spec.seconds = 0;
    running_.push_back(std::move(r));
}

void Tweens::scaleTo(GameObject& object, Vec3 to, float seconds, Ease curve, float delay, std::string onComplete) {
    ScaleTween t;
    t.to = to;
    t.seconds = seconds;
    t.ease = curve;
    t.delay = delay;
    t.onComplete = std::move(onComplete);
    scaleTo(object, t);
}

void Tweens::stop(GameObject& object) {
    for (auto& r : running_)
        if (r.target.get() == &object) r.done = true;
}

std::size_t Tweens::count(const GameObject& object) const {
    return static_cast<std::size_t>(std::count_if(running_.begin(), running_.end(), [&](const Running& r) {
        return !r.done && r.target.get() == &object;
    }));
}

void Tweens::runTweens(Engine&, double dt) {
    // Index loop over what existed at the start: a completion call may start new tweens.
    const std::size_t n = running_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Running& r = running_[i];
        GameObject* o = r.target.get();
        // Destruction ends a tween at once, as it ends calls and routines: no last step, no completion.
        if (r.done || !o || o->destroyed()) {
            r.done = true;
            continue;
        }
        if (!o->activeInHierarchy()) continue;
        r.elapsed += dt;
        if (r.elapsed < r.spec.delay) continue;
        Transform& t = o->transform();
        if (!r.begun) {
            // The start value is read when the delay is over, so a tween sees earlier changes.
            r.begun = true;
            r.from = t.localScale();
            r.to = r.spec.to;
            if (!r.spec.local && o->parent()) {
                const Vec3 ps = o->parent()->transform().lossyScale();
                r.to = r.spec.to / glm::max(glm::abs(ps), Vec3(1e-6f)) * glm::sign(ps);
            }
        }
        const double active = r.elapsed - r.spec.delay;
        const float progress = r.spec.seconds > 0 ? static_cast<float>(active / r.spec.seconds) : 1.0f;
        const float k = ease(r.spec.ease, std::min(progress, 1.0f));
        const Vec3 a = r.forward ? r.from : r.to;
        const Vec3 b = r.forward ? r.to : r.from;
        t.setLocalScale(a + (b - a) * k);
        if (progress < 1.0f) continue;

        t.setLocalScale(b);
        const std::string op = r.spec.onComplete;
        // A completion target that was set and is gone (or going) reads as gone, not as "no target".
        GameObject* notify = r.spec.completeTarget.assigned() ? r.spec.completeTarget.get() : o;
        if (notify && notify->destroyed()) notify = nullptr;
        if (r.spec.loop == TweenLoop::None) {
            r.done = true;
        } else {
            // Carry the overshoot into the next leg so a loop keeps its period.
            r.elapsed = r.spec.delay + (r.spec.seconds > 0 ? active - r.spec.seconds : 0);
            if (r.spec.loop == TweenLoop::PingPong) r.forward = !r.forward;
            else t.setLocalScale(r.from);
        }
        if (!op.empty() && notify && !notify->sendMessage(op))
            engine_.log().error("tween of '" + notify->path() + "' ends with '" + op + "', which no script of it declares");
    }
    std::erase_if(running_, [](const Running& r) { return r.done; });
}

}
