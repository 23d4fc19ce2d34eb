#include "platform/physics/CallbackRouter.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/FrameProfiler.h"
#include "platform/physics/BodyEntry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderEntry.h"
#include "platform/physics/Rigidbody.h"

namespace trelm {
namespace {

// Switched-off and about-to-be-removed objects hear nothing more.
bool live(const GameObject& o) { return o.activeInHierarchy() && !o.destroyed(); }

}

// `step` is one of the literals below, so it names the callback's group in a profile.
template <class F>
void CallbackRouter::timedCall(ScriptBase& s, const char* step, const F& call) {
    FrameProfiler* p = engine_.profiler();
    FrameProfiler::Scope timed(p, p ? p->bucket(&s.typeInfo(), step, s.typeInfo().name()) : 0);
    engine_.guarded(s, step, [&] { call(s); });
}

template <class F>
void CallbackRouter::callScripts(GameObject& o, ScriptCache* cache, const char* step, const F& call) {
    if (!cache) {
        // A collider already out of the simulation (an exit as it leaves): look the scripts up.
        for (std::size_t i = 0; i < o.components().size(); ++i) {
            if (!live(o)) return;
            auto* s = dynamic_cast<ScriptBase*>(o.components()[i].get());
            if (s && s->awoken() && s->lifetime().token()) timedCall(*s, step, call);
        }
        return;
    }
    // A copy: a callback may switch this collider off, and its cache goes with it. Components are
    // only freed at the end of the frame, so the pointers stay good.
    const std::vector<ScriptBase*>& scripts = cache->of(o);
    ScriptBase* few[8];
    std::vector<ScriptBase*> many;
    ScriptBase** list = few;
    const std::size_t n = scripts.size();
    if (n <= 8) std::copy(scripts.begin(), scripts.end(), few);
    else list = (many = scripts).data();
    for (std::size_t i = 0; i < n; ++i) {
        if (!live(o)) return;
        ScriptBase* s = list[i];
        if (s->awoken() && s->lifetime().token()) timedCall(*s, step, call);
    }
}

template <class F>
void CallbackRouter::deliver(Collider& self, const char* step, const F& call) {
    ColliderEntry* entry = self.entry_;
    BodyEntry* body = entry ? entry->body : nullptr;
    GameObject& own = self.gameObject();
    GameObject* bodyObject = nullptr;
    if (entry && entry->placed && !entry->queued && !entry->moved()) {
        // Settled: the entry knows its body, so neither the body nor the parents need a visit.
        bodyObject = entry->bodyObject;
    } else {
        Rigidbody* rb = body ? body->rigidbody : self.attachedRigidbody();
        if (rb && &rb->gameObject() != &own) bodyObject = &rb->gameObject();
    }
    Collider* outer = self_;
    self_ = &self;
    callScripts(own, entry ? &entry->scripts : nullptr, step, call);
    if (bodyObject) {
        // The scripts just called may have taken the collider or its body out of the simulation.
        const bool same = body && self.entry_ == entry && entry->body == body;
        callScripts(*bodyObject, same ? &body->scripts : nullptr, step, call);
    }
    self_ = outer;
}

void CallbackRouter::triggerEnter(Collider& self, Collider& other) {
    deliver(self, "trigger enter", [&](ScriptBase& s) { s.onTriggerEnter(other); });
}

void CallbackRouter::triggerStay(Collider& self, Collider& other) {
    deliver(self, "trigger stay", [&](ScriptBase& s) { s.onTriggerStay(other); });
}

void CallbackRouter::triggerExit(Collider& self, Collider& other) {
    deliver(self, "trigger exit", [&](ScriptBase& s) { s.onTriggerExit(other); });
}

void CallbackRouter::collisionEnter(Collider& self, const Collision& collision) {
    deliver(self, "collision enter", [&](ScriptBase& s) { s.onCollisionEnter(collision); });
}

}
