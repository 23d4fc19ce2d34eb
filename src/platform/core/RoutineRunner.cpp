#include "platform/core/RoutineRunner.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace trelm {

void RoutineRunner::start(ScriptBase& owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return;
    // An object being destroyed reads as inactive too, so nothing started from its disable or
    // destroy callbacks outlives it.
    if (!owner.lifetime().token() || !owner.gameObject().activeInHierarchy() || owner.gameObject().destroyed()) {
        h.destroy();
        engine_.reportContentError(owner, "routine", "cannot start a routine on an inactive or destroyed object");
        return;
    }
    auto r = std::make_unique<Running>();
    r->handle = h;
    r->owner = &owner;
    r->ownerRef = Ref<ScriptBase>(owner);
    Running& ref = *r;
    routines_.push_back(std::move(r));
    step(ref);
}

void RoutineRunner::step(Running& r) {
    r.running = true;
    r.handle.resume();
    r.running = false;
    auto& p = r.handle.promise();
    if (r.finished || r.handle.done() || p.error) {
        std::exception_ptr err = p.error;
        r.handle.destroy();
        r.handle = {};
        r.finished = true;
        if (err) {
            try {
                std::rethrow_exception(err);
            } catch (const ContentError& e) {
                if (ScriptBase* s = r.ownerRef.get()) engine_.reportContentError(*s, "routine", e.what());
                else engine_.log().error(std::string("routine of a removed script: ") + e.what());
            }
        }
        return;
    }
    r.suspendedFrame = engine_.time().frameCount();
    if (p.wait == RoutineWait::Seconds) r.due = engine_.time().time() + p.seconds;
}

void RoutineRunner::resume(RoutineWait pass) {
    const std::uint64_t frame = engine_.time().frameCount();
    const double now = engine_.time().time();
    // Index loop over what existed at the start: a step may start more routines.
    const std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Running& r = *routines_[i];
        if (r.finished) continue;
        // Its script is gone: the frame may point into it, so it is never resumed.
        if (!r.ownerRef) {
            end(r);
            continue;
        }
        const RoutineWait w = r.handle.promise().wait;
        bool due = false;
        if (pass == RoutineWait::EndOfFrame) due = w == RoutineWait::EndOfFrame;
        else if (w == RoutineWait::NextFrame) due = r.suspendedFrame < frame;
        else if (w == RoutineWait::Seconds) due = r.suspendedFrame < frame && r.due <= now + kTimeEps;
        if (due) step(r);
    }
    std::erase_if(routines_, [](const auto& r) { return r->finished && !r->running; });
}

void RoutineRunner::end(Running& r) {
    r.finished = true;
    // A routine that switches off its own object is still on the stack: it goes once it suspends.
    if (!r.running && r.handle) {
        r.handle.destroy();
        r.handle = {};
    }
}

void RoutineRunner::stop(const ScriptBase& owner) {
    for (auto& r : routines_)
        if (!r->finished && r->owner == &owner) end(*r);
}

void RoutineRunner::stopOn(const GameObject& object) {
    for (auto& r : routines_)
        if (!r->finished && r->ownerRef && &r->owner->gameObject() == &object) end(*r);
}

void RoutineRunner::clear() {
    for (auto& r : routines_)
        if (r->handle && !r->running) r->handle.destroy();
    routines_.clear();
}

}
