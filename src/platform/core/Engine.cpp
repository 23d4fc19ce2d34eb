#include "platform/core/Engine.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/core/FixedStepClock.h"
#include "platform/core/FrameProfiler.h"
#include "platform/core/Time.h"

namespace trelm {
namespace {

// Rounds of removal before a drain gives up: destroy callbacks that keep making objects.
constexpr int kMaxRemovalRounds = 100;

}

EngineSlots& slotsOf(Engine& engine) { return engine.slots(); }

std::size_t Engine::newServiceSlot() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

Engine::Engine() = default;

Engine::~Engine() {
    shutdown();
    // Services go after the objects (components may talk to them while being removed), newest first.
    systems_.clear();
    serviceCache_.clear();
    services_.clear();
    while (!serviceOrder_.empty()) serviceOrder_.pop_back();
    slots_.clear();
}

// ---------------------------------------------------------------- objects

GameObject& Engine::createObject(std::string name, GameObject* parent) {
    return (parent ? parent->scene() : scenes_.active()).create(std::move(name), parent);
}

void Engine::buildBatch(const std::function<void()>& build) {
    lifecycle_.beginBatch();
    try {
        build();
    } catch (...) {
        lifecycle_.endBatch();
        throw;
    }
    lifecycle_.endBatch();
}

std::size_t Engine::checkCloneable(const GameObject& original, const GameObject& o) const {
    std::size_t entries = 1;
    for (const auto& c : o.components_) {
        if (c->removed_) continue;
        ++entries;
        const TypeInfo& ti = c->typeInfo();
        if (ti.cloneable()) continue;
        throw ContentError("cannot clone '" + original.name() + "': " + ti.name() + " on '" + o.path() +
                           "' holds a reference (member at byte " + std::to_string(ti.undeclaredReferences().front()) +
                           ") that its declaration does not list; declare it as a field, or as runtime state");
    }
    for (const GameObject* child : o.children_)
        if (!child->destroyRequested_) entries += checkCloneable(original, *child);
    return entries;
}

GameObject& Engine::instantiate(const GameObject& original, GameObject* parent) {
    // Refuse before making anything, so a refused clone leaves nothing half built.
    const std::size_t entries = checkCloneable(original, original);
    GameObject* root = nullptr;
    buildBatch([&] {
        RemapTable table;
        table.reserve(entries);
        std::vector<Component*> made;
        Scene& scene = parent ? parent->scene() : scenes_.active();
        cloneTree(original, parent, scene, table, made, root);
        table.seal();
        root->setName(original.name() + "(Clone)");
        for (Component* c : made) c->typeInfo().remapReferences(*c, table);
    });
    return *root;
}

GameObject& Engine::instantiate(const GameObject& original, Vec3 position, Quat rotation, GameObject* parent) {
    GameObject* made = nullptr;
    buildBatch([&] {
        made = &instantiate(original, parent);
        made->transform().setPosition(position);
        made->transform().setRotation(rotation);
    });
    return *made;
}

void Engine::cloneTree(const GameObject& src, GameObject* parent, Scene& scene, RemapTable& table,
                       std::vector<Component*>& made, GameObject*& root) {
    GameObject& o = scene.create(src.name(), parent);
    if (!root) root = &o;
    table.add(&src, &o);
    o.setTag(src.tag());
    Transform& t = o.transform();
    t.setLocalPosition(src.transform().localPosition());
    t.setLocalRotation(src.transform().localRotation());
    t.setLocalScale(src.transform().localScale());
    o.setActive(src.activeSelf());
    for (const auto& c : src.components()) {
        if (c->removed_) continue;
        // A new component with its defaults, then exactly the declared fields.
        const TypeInfo& ti = c->typeInfo();
        std::unique_ptr<Component> copy = ti.make();
        ti.copyFields(*c, *copy);
        copy->enabled_ = c->enabled_;
        table.add(c.get(), copy.get());
        made.push_back(copy.get());
        o.attach(std::move(copy));
    }
    // A child destroyed this frame is as good as gone, so the copy goes without it.
    for (GameObject* child : src.children())
        if (!child->destroyRequested_) cloneTree(*child, &o, scene, table, made, root);
}

void Engine::destroy(GameObject& object, double delay) {
    if (delay > 0) {
        delayedDestroys_.push_back({time_.time() + delay, Ref<GameObject>(object)});
        return;
    }
    if (object.destroyRequested_ || object.removed_) return;
    object.destroyRequested_ = true;
    destroyQueue_.push_back(&object);
    markPending(object, object.parent_ && object.parent_->pendingDestroy_);
}

void Engine::markPending(GameObject& o, bool parentPending) {
    const bool now = o.destroyRequested_ || parentPending;
    if (now == o.pendingDestroy_) return;
    o.pendingDestroy_ = now;
    for (const auto& c : o.components_) c->ownerDestroyed_ = now;
    // Destruction ends routines at once, as deactivation does; calls by name and tweens check
    // the flag when they come due.
    if (now) routines_.stopOn(o);
    for (GameObject* child : o.children_) markPending(*child, now);
}

Ref<GameObject> Engine::find(std::string_view path) const {
    if (auto r = scenes_.active().find(path)) return r;
    return scenes_.persistent().find(path);
}

Ref<GameObject> Engine::findByName(std::string_view name) const {
    for (const Scene* s : {&scenes_.active(), &scenes_.persistent()})
        for (const auto& o : s->objects_)
            if (!o->removed_ && !o->pendingDestroy_ && o->activeInHierarchy_ && o->name() == name) return Ref<GameObject>(o.get());
    return {};
}

void Engine::forEachObject(const std::function<void(GameObject&)>& visit) const {
    for (const Scene* s : {&scenes_.active(), &scenes_.persistent()})
        for (std::size_t i = 0; i < s->objects_.size(); ++i) {
            GameObject& o = *s->objects_[i];
            if (!o.removed_ && !o.pendingDestroy_) visit(o);
        }
}

// ---------------------------------------------------------------- lifecycle

void Engine::onActiveChanged(GameObject& o) {
    lifecycle_.refreshActive(o, o.parent_ ? o.parent_->activeInHierarchy_ : true);
}

void Engine::onParentChanged(GameObject& o) {
    // A child moved out from under a destroyed parent is no longer going; one moved under it is.
    markPending(o, o.parent_ && o.parent_->pendingDestroy_);
    onActiveChanged(o);
}

void Engine::reportContentError(const Component& c, const char* step, const std::string& what) {
    const std::string where = c.owner_ ? c.owner_->path() : std::string("?");
    log_.error(c.typeInfo().name() + " on '" + where + "' in " + step + ": " + what);
}

// ---------------------------------------------------------------- calls by name and routines

void Engine::scheduleCall(ScriptBase& target, std::string op, double delay, Arg arg) {
    calls_.schedule(target, std::move(op), time_.time() + std::max(0.0, delay), std::move(arg));
}

void Engine::startRoutine(ScriptBase& owner, Routine routine) { routines_.start(owner, std::move(routine)); }

void Engine::stopRoutines(const ScriptBase& owner) { routines_.stop(owner); }

// ---------------------------------------------------------------- removal

void Engine::removeTree(GameObject& root, bool scriptCallbacks) {
    std::vector<GameObject*> tree, stack;
    // Depth first, each parent before its children, children in order.
    const auto collect = [&tree, &stack](GameObject& top) {
        stack.push_back(&top);
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            tree.push_back(o);
            stack.insert(stack.end(), o->children_.rbegin(), o->children_.rend());
        }
    };
    // Callbacks may hang new children under what is going; those get the same passes, so nothing
    // is left pointing at a freed parent.
    std::uint64_t added = childrenAdded_;
    collect(root);
    std::vector<GameObject*> joined;
    const std::vector<GameObject*>* order = &tree;
    for (int pass = 0;; ++pass) {
        // While its callbacks run the object reads as going, not active: nothing started from a
        // disable or destroy callback (a routine, say) can outlive it.
        for (GameObject* o : *order) {
            o->pendingDestroy_ = true;
            o->removing_ = true;
            o->activeInHierarchy_ = false;
            for (const auto& c : o->components_) c->ownerDestroyed_ = true;
        }
        // Engine components always get their callbacks: they leave the renderer, physics and
        // sound lists there. Scripts' may be cut short when they keep making objects.
        const bool scripts = scriptCallbacks && pass < kMaxRemovalRounds;
        const auto runs = [scripts](Component& c) { return scripts || !dynamic_cast<ScriptBase*>(&c); };
        for (GameObject* o : *order)
            for (std::size_t i = 0; i < o->components_.size(); ++i) {
                Component& c = *o->components_[i];
                if (auto* s = dynamic_cast<ScriptBase*>(&c)) routines_.stop(*s);
                if (runs(c)) lifecycle_.disable(c);
            }
        for (GameObject* o : *order)
            for (std::size_t i = 0; i < o->components_.size(); ++i) {
                Component& c = *o->components_[i];
                if (c.awoken_ && !c.removed_ && runs(c)) guarded(c, "destroy", [&] { c.onDestroy(); });
            }
        if (childrenAdded_ == added) break;
        added = childrenAdded_;
        tree.clear();
        collect(root);
        joined.clear();
        for (GameObject* o : tree)
            if (!o->removing_) joined.push_back(o);
        if (joined.empty()) break;
        order = &joined;
    }
    if (root.parent_) {
        auto& sib = root.parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), &root), sib.end());
        root.parent_ = nullptr;
    } else {
        root.scene_->removeRoot(&root);
    }
    for (GameObject* o : tree) {
        for (auto& c : o->components_) {
            c->removed_ = true;
            c->life_.end();
        }
        tags_.remove(*o);
        o->removed_ = true;
        o->life_.end();
    }
}

void Engine::sweep() {
    // Everything that points into objects first, then the objects themselves.
    lifecycle_.compact();
    calls_.prune();
    std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.target; });
    std::erase_if(destroyQueue_, [](GameObject* o) { return o->removed_; });
    scenes_.active().sweep();
    scenes_.persistent().sweep();
}

void Engine::drainRemovals(const char* what, const std::function<std::vector<GameObject*>()>& roots) {
    for (int round = 0;; ++round) {
        const std::vector<GameObject*> batch = roots();
        if (batch.empty()) return;
        const bool scriptCallbacks = round < kMaxRemovalRounds;
        if (round == kMaxRemovalRounds)
            log_.error("removing " + std::string(what) + ": destroy callbacks still make objects after " +
                       std::to_string(kMaxRemovalRounds) + " rounds; the rest go without their scripts' callbacks");
        for (GameObject* o : batch)
            if (!o->removed_) removeTree(*o, scriptCallbacks);
        sweep();
    }
}

void Engine::removeScenes(std::initializer_list<Scene*> scenes, const char* what) {
    std::vector<Scene*> list(scenes);
    drainRemovals(what, [list] {
        std::vector<GameObject*> roots;
        for (Scene* s : list) roots.insert(roots.end(), s->roots_.begin(), s->roots_.end());
        return roots;
    });
}

void Engine::processRemovals() {
    for (std::size_t i = 0; i < delayedDestroys_.size();) {
        if (delayedDestroys_[i].due <= time_.time() + kTimeEps) {
            if (GameObject* o = delayedDestroys_[i].target.get()) destroy(*o);
            delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    // Destroy callbacks may destroy more; serve until the queue stays empty.
    drainRemovals("destroyed objects", [this] {
        std::vector<GameObject*> queue;
        queue.swap(destroyQueue_);
        return queue;
    });
}

void Engine::sceneLoaded() {
    for (std::size_t si = 0, sn = systems_.size(); si < sn; ++si) systems_[si]->sceneLoaded(*this);
}

// ---------------------------------------------------------------- frame

void Engine::addSystem(EngineSystem& system) {
    // After every system of the same place or an earlier one, so equal places keep joining order.
    const auto at = std::upper_bound(systems_.begin(), systems_.end(), system.place(),
                                     [](SystemPlace p, const EngineSystem* s) { return p < s->place(); });
    systems_.insert(at, &system);
}

void Engine::removeSystem(EngineSystem& system) { std::erase(systems_, &system); }

template <class Hook>
void Engine::eachSystem(const Hook& hook) {
    // By index over the count at the start: a service made during a phase joins the loop at the
    // next one instead of invalidating this walk.
    for (std::size_t si = 0, sn = systems_.size(); si < sn; ++si) {
        EngineSystem& s = *systems_[si];
        if (!profiler_) {
            hook(s);
            continue;
        }
        FrameProfiler::Scope timed(profiler_, profiler_->bucket(&s, "system", typeid(s)));
        hook(s);
    }
}

template <class Pass>
void Engine::enginePass(const char* name, const Pass& pass) {
    if (!profiler_) return pass();
    FrameProfiler::Scope timed(profiler_, profiler_->bucket(name, "engine", name));
    pass();
}

// One frame, in this order:
//  1. input is read;
//  2. fixed steps due (script fixed steps, then the physics step with its trigger and contact
//     callbacks), zero or more per frame at 50 Hz of scaled time;
//  3. per-frame calls;
//  4. due calls by name, then resumed routines (seconds and next-frame waits);
//  5. tweens;
//  6. late per-frame calls;
//  7. drawing, with immediate-mode UI;
//  8. end-of-frame routine waits;
//  9. removals and the scene load requested during the frame take effect. They run last because
//     code earlier in the frame expects a destroyed object to be gone by the next frame, not
//     half-way through this one.
// Starts run before phases 2 and 3 for scripts enabled since the last pass.
//
// Within a phase the systems run by their declared place (SystemPlace), whatever order they
// were made in: Input latches keys and pointer before the Ui system routes pointer events to
// elements (whose handlers read the latched input) in phase 1; Physics steps in phase 2; Tweens
// run in phase 5; in phase 7 the Renderer draws, then Audio follows sources and the listener
// (a kit that moves UI over the world, such as floating texts, sits at the Ui place, so it has
// moved them when the Renderer gathers the frame).
// The Store comes last in every notice (a scene load, the application's pause, the end of the
// run), so it saves what the other systems did in answer to it.
//
// The frame's scaled time is capped (Time::maximumDeltaTime, eight physics steps), so after a
// slow frame physics, calls, routines and tweens all move on by the same amount.
void Engine::runFrame(double realSeconds) {
    if (realSeconds < 0) realSeconds = 0;
    time_.frame_++;
    time_.unscaledDelta_ = realSeconds;
    time_.delta_ = std::min(realSeconds * time_.scale_, time_.maxDelta_);
    time_.time_ += time_.delta_;
    time_.unscaledTime_ += realSeconds;

    eachSystem([this](EngineSystem& s) { s.readInput(*this); });

    lifecycle_.runPendingStarts();
    const int maxSteps = static_cast<int>(std::ceil(time_.maxDelta_ / time_.fixedDeltaTime_)) + 1;
    const FixedStepPlan plan = planFixedSteps(fixedCarry_, time_.delta_, time_.fixedDeltaTime_, maxSteps);
    fixedCarry_ = plan.leftover;
    for (int i = 0; i < plan.steps; ++i) {
        // Cleared however the step is left: an exception that escapes it must not leave every
        // later per-frame call reading the fixed step as its frame time.
        struct InFixedStep {
            bool& flag;
            explicit InFixedStep(bool& f) : flag(f) { flag = true; }
            ~InFixedStep() { flag = false; }
        } inStep(time_.inFixedStep_);
        lifecycle_.run(Lifecycle::Pass::Fixed);
        eachSystem([this](EngineSystem& s) { s.physicsStep(*this, time_.fixedDeltaTime_); });
    }

    lifecycle_.runPendingStarts();
    lifecycle_.run(Lifecycle::Pass::Update);

    enginePass("calls by name", [this] { calls_.runDue(time_.time()); });
    enginePass("routines", [this] { routines_.resume(RoutineWait::Seconds); });

    eachSystem([this](EngineSystem& s) { s.runTweens(*this, time_.delta_); });

    lifecycle_.run(Lifecycle::Pass::Late);

    eachSystem([this](EngineSystem& s) { s.beginDraw(*this); });
    lifecycle_.run(Lifecycle::Pass::Gui);
    eachSystem([this](EngineSystem& s) { s.draw(*this); });

    enginePass("routines", [this] { routines_.resume(RoutineWait::EndOfFrame); });

    enginePass("removals", [this] { processRemovals(); });
    enginePass("scene loads", [this] { scenes_.serve(); });
}

// ---------------------------------------------------------------- application

void Engine::setApplicationPaused(bool paused) {
    appPaused_ = paused;
    for (std::size_t si = 0; si < systems_.size(); ++si) systems_[si]->applicationPaused(*this, paused);
}

void Engine::shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    removeScenes({&scenes_.active(), &scenes_.persistent()}, "every scene at shutdown");
    routines_.clear();
    calls_.clear();
    // Last, so what destroy callbacks wrote is saved; a system made by one of them hears it too.
    for (std::size_t si = 0; si < systems_.size(); ++si) systems_[si]->shutdown(*this);
}

}
