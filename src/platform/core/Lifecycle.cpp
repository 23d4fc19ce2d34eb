/*
 * Moves components through wake, enable, start and the per-frame passes, using flags on the
 * component to keep repeated requests harmless. Attaching a component or switching its object on
 * leads to activate, which wakes it once and then enables it; enabling queues a script's start.
 * The passes skip a script until runPendingStarts has started it. The lists hold plain pointers,
 * so compact must drop removed entries before their objects are freed.
 */
#include "platform/core/Lifecycle.h"

#include "platform/core/Engine.h"
#include "platform/core/FrameProfiler.h"

namespace trelm {

void Lifecycle::attached(Component& c) {
    if (batchDepth_ > 0) {
        pendingWake_.push_back(&c);
        return;
    }
    if (c.owner_->activeInHierarchy_) activate(c);
}

void Lifecycle::activate(Component& c) {
    // A script joins its pass lists once, on first wake, and stays there while disabled, so
    // switching it off and on keeps its place in the order.
    if (!c.awoken_) {
        c.awoken_ = true;
        if (auto* s = dynamic_cast<ScriptBase*>(&c)) {
            const std::uint32_t cb = s->callbacks();
            if (cb & kFixedUpdate) fixed_.push_back(s);
            if (cb & kUpdate) update_.push_back(s);
            if (cb & kLateUpdate) late_.push_back(s);
            if (cb & kOnGUI) gui_.push_back(s);
        }
        engine_.guarded(c, "awake", [&] { c.awake(); });
    }
    // The wake may have switched the object or the component off again.
    if (c.enabled_ && !c.removed_ && c.owner_->activeInHierarchy_) enable(c);
}

void Lifecycle::enable(Component& c) {
    if (c.inEnabledState_) return;
    // The flag changes before the callback, so a nested enable returns at once and a disable from
    // inside onEnable takes effect.
    c.inEnabledState_ = true;
    if (!c.started_)
        if (auto* s = dynamic_cast<ScriptBase*>(&c)) pendingStart_.push_back(s);
    engine_.guarded(c, "enable", [&] { c.onEnable(); });
}

void Lifecycle::disable(Component& c) {
    if (!c.inEnabledState_) return;
    c.inEnabledState_ = false;
    engine_.guarded(c, "disable", [&] { c.onDisable(); });
}

void Lifecycle::refreshActive(GameObject& o, bool parentActive) {
    const bool now = o.activeSelf_ && parentActive && !o.removing_ && !o.removed_;
    // An unchanged result ends the walk, since descendants depend on this object only through that
    // result.
    if (now == o.activeInHierarchy_) return;
    o.activeInHierarchy_ = now;
    // Index loops: callbacks may attach components or children while we walk.
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (c.removed_) continue;
        if (now) {
            if (batchDepth_ > 0) pendingWake_.push_back(&c);
            else if (o.activeInHierarchy_) activate(c);
        } else {
            // Routines stop here and not in disable, so disabling a component alone leaves them
            // running.
            if (auto* s = dynamic_cast<ScriptBase*>(&c)) engine_.stopRoutines(*s);
            disable(c);
        }
    }
    // Callbacks may reparent children, so the walk uses a copy and skips those that have moved
    // away.
    std::vector<GameObject*> children = o.children_;
    for (GameObject* ch : children)
        if (ch->parent_ == &o) refreshActive(*ch, o.activeInHierarchy_);
}

void Lifecycle::endBatch() {
    if (--batchDepth_ > 0) return;
    // A wake may create more objects; they are appended and served in the same pass.
    for (std::size_t i = 0; i < pendingWake_.size(); ++i) {
        Component* c = pendingWake_[i];
        // A component queued twice, by an object switched off and on within the batch, is still
        // woken and enabled once.
        if (!c->removed_ && c->owner_->activeInHierarchy_) activate(*c);
    }
    pendingWake_.clear();
}

void Lifecycle::runPendingStarts() {
    // Starts queued while starting (a start that creates objects) wait for the next pass.
    std::vector<ScriptBase*> batch;
    batch.swap(pendingStart_);
    for (ScriptBase* s : batch) {
        // A script disabled before its start is dropped here but not lost: enabling it queues it
        // again. Duplicate entries fall to the started_ check.
        if (s->removed_ || s->started_ || !s->inEnabledState_) continue;
        s->started_ = true;
        FrameProfiler* p = engine_.profiler();
        FrameProfiler::Scope timed(p, p ? p->bucket(&s->typeInfo(), "start", s->typeInfo().name()) : 0);
        engine_.guarded(*s, "start", [&] { s->start(); });
    }
}

template <class Call>
void Lifecycle::runEach(std::vector<ScriptBase*>& scripts, const char* step, Call call) {
    // With three scripts listed, one woken during the pass lands at index 3 and is not reached.
    // Indexing also survives the list reallocating as it grows.
    const std::size_t n = scripts.size();
    FrameProfiler* p = engine_.profiler();
    for (std::size_t i = 0; i < n; ++i) {
        ScriptBase* s = scripts[i];
        if (!s->inEnabledState_ || !s->started_ || s->ownerDestroyed_) continue;
        if (!p) {
            engine_.guarded(*s, step, [&] { call(*s); });
            continue;
        }
        // `step` is one of the literals below, so it names the pass's group as it is.
        FrameProfiler::Scope timed(p, p->bucket(&s->typeInfo(), step, s->typeInfo().name()));
        engine_.guarded(*s, step, [&] { call(*s); });
    }
}

void Lifecycle::run(Pass pass) {
    switch (pass) {
    case Pass::Fixed: runEach(fixed_, "fixed step", [](ScriptBase& s) { s.fixedUpdate(); }); break;
    case Pass::Update: runEach(update_, "update", [](ScriptBase& s) { s.update(); }); break;
    case Pass::Late: runEach(late_, "late update", [](ScriptBase& s) { s.lateUpdate(); }); break;
    case Pass::Gui: runEach(gui_, "immediate-mode drawing", [](ScriptBase& s) { s.onGUI(); }); break;
    }
}

// Must not run during a pass: erasing shortens the list below the count runEach took at its start.
void Lifecycle::compact() {
    const auto gone = [](ScriptBase* s) { return s->removed_; };
    for (auto* l : {&fixed_, &update_, &late_, &gui_, &pendingStart_}) std::erase_if(*l, gone);
    std::erase_if(pendingWake_, [](Component* c) { return c->removed_; });
}

}
