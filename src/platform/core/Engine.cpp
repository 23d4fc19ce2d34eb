#include "platform/core/Engine.h"

#include <algorithm>

#include "platform/core/FixedStepClock.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace trelm {
namespace {

Engine* g_current = nullptr;

constexpr int kMaxFixedStepsPerFrame = 8;

}

Engine::Engine()
    : active_(std::make_unique<Scene>(*this, -1, "")),
      persistent_(std::make_unique<Scene>(*this, -1, "DontDestroyOnLoad")) {
    g_current = this;
}

Engine::~Engine() {
    shutdown();
    // Services go after the objects (components may talk to them while being removed), newest first.
    systems_.clear();
    services_.clear();
    while (!serviceOrder_.empty()) serviceOrder_.pop_back();
    if (g_current == this) g_current = nullptr;
}

Engine* Engine::current() { return g_current; }

// ---------------------------------------------------------------- scenes

void Engine::setBuildList(std::vector<SceneEntry> scenes) { buildList_ = std::move(scenes); }

void Engine::loadScene(int index) {
    if (pendingAsync_) pendingAsync_->superseded_ = true;
    pendingAsync_.reset();
    pendingLoad_ = index;
}

std::shared_ptr<AsyncLoad> Engine::loadSceneAsync(int index) {
    auto load = std::make_shared<AsyncLoad>(index);
    if (pendingAsync_) pendingAsync_->superseded_ = true;
    pendingAsync_ = load;
    pendingLoad_ = -1;
    asyncRequestFrame_ = time_.frameCount();
    return load;
}

void Engine::loadSceneNow(int index) { performLoad(index); }

void Engine::performLoad(int index) {
    if (index < 0 || index >= buildListSize()) {
        Log::error("no scene at build position " + std::to_string(index) + " (the build list has " +
                   std::to_string(buildListSize()) + ")");
        return;
    }
    // Remove everything of the old scene first; destroy callbacks may create objects there, so
    // keep going until nothing of it is left.
    for (int guard = 0; guard < 100 && !active_->roots_.empty(); ++guard) {
        std::vector<GameObject*> roots = active_->roots_;
        for (GameObject* r : roots)
            if (!r->removed_) removeTree(*r);
        compactLists();
        active_->sweep();
    }
    active_ = std::make_unique<Scene>(*this, index, buildList_[static_cast<std::size_t>(index)].name);
    Log::info("scene " + std::to_string(index) + " (" + active_->name() + ") loaded");
    buildBatch([&] { buildList_[static_cast<std::size_t>(index)].build(*active_); });
    for (std::size_t si = 0, sn = systems_.size(); si < sn; ++si) systems_[si]->sceneLoaded(*this);
}

void Engine::dontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->parent_) root = root->parent_;
    if (root->scene_ == persistent_.get()) return;
    root->scene_->transferTree(*root, *persistent_);
}

// ---------------------------------------------------------------- objects

GameObject& Engine::createObject(std::string name, GameObject* parent) {
    return (parent ? parent->scene() : *active_).create(std::move(name), parent);
}

void Engine::buildBatch(const std::function<void()>& build) {
    ++batchDepth_;
    try {
        build();
    } catch (...) {
        --batchDepth_;
        throw;
    }
    if (--batchDepth_ > 0) return;
    // A wake may create more objects; they are appended and served in the same pass.
    for (std::size_t i = 0; i < pendingWake_.size(); ++i) {
        Component* c = pendingWake_[i];
        if (!c->removed_ && c->owner_->activeInHierarchy_) activate(*c);
    }
    pendingWake_.clear();
}

GameObject& Engine::instantiate(const GameObject& original, GameObject* parent) {
    GameObject* root = nullptr;
    buildBatch([&] {
        RemapTable table;
        std::vector<Component*> made;
        Scene& scene = parent ? parent->scene() : *active_;
        cloneTree(original, parent, scene, table, made, root);
        root->setName(original.name() + "(Clone)");
        for (Component* c : made) {
            const TypeInfo& ti = c->typeInfo();
            if (!ti.hasReferenceFields()) continue;
            for (const FieldInfo& f : ti.fields())
                if (f.remap) f.remap(*c, table);
        }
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
    table[&src] = &o;
    o.setTag(src.tag());
    Transform& t = o.transform();
    t.setLocalPosition(src.transform().localPosition());
    t.setLocalRotation(src.transform().localRotation());
    t.setLocalScale(src.transform().localScale());
    o.setActive(src.activeSelf());
    for (const auto& c : src.components()) {
        if (c->removed_) continue;
        auto copy = c->clone();
        table[c.get()] = copy.get();
        made.push_back(copy.get());
        o.attach(std::move(copy));
    }
    for (GameObject* child : src.children()) cloneTree(*child, &o, scene, table, made, root);
}

void Engine::destroy(GameObject& object, double delay) {
    if (delay > 0) {
        delayedDestroys_.push_back({time_.time() + delay, Ref<GameObject>(object)});
        return;
    }
    if (object.pendingDestroy_) return;
    std::function<void(GameObject&)> mark = [&](GameObject& o) {
        o.pendingDestroy_ = true;
        for (GameObject* c : o.children_) mark(*c);
    };
    mark(object);
    destroyQueue_.push_back(&object);
}

Ref<GameObject> Engine::find(std::string_view path) const {
    if (auto r = active_->find(path)) return r;
    return persistent_->find(path);
}

Ref<GameObject> Engine::findByName(std::string_view name) const {
    for (const Scene* s : {active_.get(), persistent_.get()})
        for (const auto& o : s->objects_)
            if (!o->removed_ && !o->pendingDestroy_ && o->activeInHierarchy_ && o->name() == name) return Ref<GameObject>(o.get());
    return {};
}

Ref<GameObject> Engine::findWithTag(std::string_view tag) const {
    auto it = tagIndex_.find(tag);
    if (it == tagIndex_.end()) return {};
    for (GameObject* o : it->second)
        if (o->activeInHierarchy_ && !o->pendingDestroy_) return Ref<GameObject>(o);
    return {};
}

std::vector<GameObject*> Engine::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    findAllWithTag(tag, out);
    return out;
}

void Engine::findAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
    out.clear();
    auto it = tagIndex_.find(tag);
    if (it == tagIndex_.end()) return;
    for (GameObject* o : it->second)
        if (o->activeInHierarchy_ && !o->pendingDestroy_) out.push_back(o);
}

std::size_t Engine::countWithTag(std::string_view tag) const {
    auto it = tagIndex_.find(tag);
    if (it == tagIndex_.end()) return 0;
    std::size_t n = 0;
    for (GameObject* o : it->second)
        if (o->activeInHierarchy_ && !o->pendingDestroy_) ++n;
    return n;
}

void Engine::forEachObject(const std::function<void(GameObject&)>& visit) const {
    for (const Scene* s : {active_.get(), persistent_.get()})
        for (std::size_t i = 0; i < s->objects_.size(); ++i) {
            GameObject& o = *s->objects_[i];
            if (!o.removed_) visit(o);
        }
}

void Engine::addToTagIndex(GameObject& o) {
    auto& list = tagIndex_[o.tag_];
    o.tagSlot_ = list.size();
    list.push_back(&o);
}

void Engine::removeFromTagIndex(GameObject& o) {
    auto it = tagIndex_.find(o.tag_);
    if (it == tagIndex_.end()) return;
    auto& list = it->second;
    if (o.tagSlot_ >= list.size() || list[o.tagSlot_] != &o) return;
    list[o.tagSlot_] = list.back();
    list[o.tagSlot_]->tagSlot_ = o.tagSlot_;
    list.pop_back();
}

void Engine::onTagChanged(GameObject& o, const std::string& oldTag) {
    const std::string newTag = o.tag_;
    o.tag_ = oldTag;
    removeFromTagIndex(o);
    o.tag_ = newTag;
    addToTagIndex(o);
}

// ---------------------------------------------------------------- lifecycle

void Engine::onComponentAttached(Component& c) {
    if (batchDepth_ > 0) {
        pendingWake_.push_back(&c);
        return;
    }
    if (c.owner_->activeInHierarchy_) activate(c);
}

void Engine::activate(Component& c) {
    if (!c.awoken_) {
        c.awoken_ = true;
        if (auto* s = dynamic_cast<ScriptBase*>(&c)) {
            const std::uint32_t cb = s->callbacks();
            if (cb & kFixedUpdate) fixedList_.push_back(s);
            if (cb & kUpdate) updateList_.push_back(s);
            if (cb & kLateUpdate) lateList_.push_back(s);
            if (cb & kOnGUI) guiList_.push_back(s);
        }
        guarded(c, "awake", [&] { c.awake(); });
    }
    // The wake may have switched the object or the component off again.
    if (c.enabled_ && !c.removed_ && c.owner_->activeInHierarchy_) enable(c);
}

void Engine::enable(Component& c) {
    if (c.inEnabledState_) return;
    c.inEnabledState_ = true;
    if (!c.started_)
        if (auto* s = dynamic_cast<ScriptBase*>(&c)) pendingStart_.push_back(s);
    guarded(c, "enable", [&] { c.onEnable(); });
}

void Engine::disable(Component& c) {
    if (!c.inEnabledState_) return;
    c.inEnabledState_ = false;
    guarded(c, "disable", [&] { c.onDisable(); });
}

void Engine::onActiveChanged(GameObject& o) {
    refreshActive(o, o.parent_ ? o.parent_->activeInHierarchy_ : true);
}

void Engine::refreshActive(GameObject& o, bool parentActive) {
    const bool now = o.activeSelf_ && parentActive && !o.removed_;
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
            if (auto* s = dynamic_cast<ScriptBase*>(&c)) stopRoutines(*s);
            disable(c);
        }
    }
    std::vector<GameObject*> children = o.children_;
    for (GameObject* ch : children)
        if (ch->parent_ == &o) refreshActive(*ch, o.activeInHierarchy_);
}

void Engine::runPendingStarts() {
    // Starts queued while starting (a start that creates objects) wait for the next pass.
    std::vector<ScriptBase*> batch;
    batch.swap(pendingStart_);
    for (ScriptBase* s : batch) {
        if (s->removed_ || s->started_ || !s->inEnabledState_) continue;
        s->started_ = true;
        guarded(*s, "start", [&] { s->start(); });
    }
}

void Engine::reportContentError(const Component& c, const char* step, const std::string& what) {
    const std::string where = c.owner_ ? c.owner_->path() : std::string("?");
    Log::error(c.typeInfo().name() + " on '" + where + "' in " + step + ": " + what);
}

// ---------------------------------------------------------------- calls by name and routines

void Engine::scheduleCall(ScriptBase& target, std::string op, double delay, Arg arg) {
    calls_.schedule(target, std::move(op), time_.time() + std::max(0.0, delay), std::move(arg));
}

void Engine::startRoutine(ScriptBase& owner, Routine routine) { routines_.start(owner, std::move(routine)); }

void Engine::stopRoutines(const ScriptBase& owner) { routines_.stop(owner); }

// ---------------------------------------------------------------- removal

void Engine::removeTree(GameObject& root) {
    std::vector<GameObject*> order;
    std::function<void(GameObject&)> collect = [&](GameObject& o) {
        order.push_back(&o);
        for (GameObject* c : o.children_) collect(*c);
    };
    collect(root);
    for (GameObject* o : order) {
        o->pendingDestroy_ = true;
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (auto* s = dynamic_cast<ScriptBase*>(&c)) stopRoutines(*s);
            disable(c);
        }
    }
    for (GameObject* o : order) {
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (c.awoken_ && !c.removed_) guarded(c, "destroy", [&] { c.onDestroy(); });
        }
    }
    if (root.parent_) {
        auto& sib = root.parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), &root), sib.end());
        root.parent_ = nullptr;
    } else {
        root.scene_->removeRoot(&root);
    }
    for (GameObject* o : order) {
        for (auto& c : o->components_) {
            c->removed_ = true;
            c->life_.end();
        }
        removeFromTagIndex(*o);
        o->removed_ = true;
        o->activeInHierarchy_ = false;
        o->life_.end();
    }
    listsDirty_ = true;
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
    for (int guard = 0; guard < 100 && !destroyQueue_.empty(); ++guard) {
        std::vector<GameObject*> queue;
        queue.swap(destroyQueue_);
        for (GameObject* o : queue)
            if (!o->removed_) removeTree(*o);
    }
    if (listsDirty_) {
        // Lists first: they still point into the objects the sweep frees.
        compactLists();
        active_->sweep();
        persistent_->sweep();
    }
}

void Engine::compactLists() {
    const auto gone = [](ScriptBase* s) { return s->removed_; };
    for (auto* list : {&fixedList_, &updateList_, &lateList_, &guiList_, &pendingStart_})
        std::erase_if(*list, gone);
    std::erase_if(pendingWake_, [](Component* c) { return c->removed_; });
    calls_.prune();
    std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.target; });
    listsDirty_ = false;
}

// ---------------------------------------------------------------- frame

void Engine::addSystem(EngineSystem& system) { systems_.push_back(&system); }

void Engine::removeSystem(EngineSystem& system) { std::erase(systems_, &system); }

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
void Engine::runFrame(double realSeconds) {
    // Walk only what existed when the pass began (additions start next frame) and skip what was
    // switched off or destroyed during the pass; removal happens at the end of the frame.
    const auto forEachLive = [](std::vector<ScriptBase*>& list, auto&& f) {
        const std::size_t n = list.size();
        for (std::size_t i = 0; i < n; ++i) {
            ScriptBase* s = list[i];
            if (!s->inEnabledState_ || !s->started_ || s->owner_->pendingDestroy_) continue;
            f(*s);
        }
    };
    if (realSeconds < 0) realSeconds = 0;
    // Systems are walked by index over the count at the start of each phase: a service made
    // during a phase joins the loop at the next one instead of invalidating this walk.
    time_.frame_++;
    time_.unscaledDelta_ = realSeconds;
    time_.delta_ = realSeconds * time_.scale_;
    time_.time_ += time_.delta_;
    time_.unscaledTime_ += realSeconds;

    for (std::size_t si = 0, sn = systems_.size(); si < sn; ++si) systems_[si]->readInput(*this);

    runPendingStarts();
    const FixedStepPlan plan = planFixedSteps(fixedCarry_, time_.delta_, time_.fixedDeltaTime_, kMaxFixedStepsPerFrame);
    fixedCarry_ = plan.leftover;
    for (int i = 0; i < plan.steps; ++i) {
        time_.inFixedStep_ = true;
        forEachLive(fixedList_, [&](ScriptBase& s) { guarded(s, "fixed step", [&] { s.fixedUpdate(); }); });
        for (std::size_t si = 0, sn = systems_.size(); si < sn; ++si) systems_[si]->physicsStep(*this, time_.fixedDeltaTime_);
        time_.inFixedStep_ = false;
    }

    runPendingStarts();
    forEachLive(updateList_, [&](ScriptBase& s) { guarded(s, "update", [&] { s.update(); }); });

    calls_.runDue(time_.time());
    routines_.resume(RoutineWait::Seconds);

    for (std::size_t si = 0, sn = systems_.size(); si < sn; ++si) systems_[si]->runTweens(*this, time_.delta_);

    forEachLive(lateList_, [&](ScriptBase& s) { guarded(s, "late update", [&] { s.lateUpdate(); }); });

    for (std::size_t si = 0, sn = systems_.size(); si < sn; ++si) systems_[si]->beginDraw(*this);
    forEachLive(guiList_, [&](ScriptBase& s) { guarded(s, "immediate-mode drawing", [&] { s.onGUI(); }); });
    for (std::size_t si = 0, sn = systems_.size(); si < sn; ++si) systems_[si]->draw(*this);

    routines_.resume(RoutineWait::EndOfFrame);

    processRemovals();
    if (pendingAsync_) {
        AsyncLoad& a = *pendingAsync_;
        // Loading takes one frame; then the scene waits until it is allowed to take over.
        if (time_.frameCount() > asyncRequestFrame_) a.progress_ = 0.9f;
        if (a.progress_ >= 0.9f && a.allow_) {
            auto keep = pendingAsync_;
            pendingAsync_.reset();
            performLoad(a.sceneIndex_);
            a.progress_ = 1.0f;
            a.done_ = true;
        }
    } else if (pendingLoad_ >= 0) {
        const int index = pendingLoad_;
        pendingLoad_ = -1;
        performLoad(index);
    }
}

// ---------------------------------------------------------------- application

void Engine::setApplicationPaused(bool paused) {
    appPaused_ = paused;
    for (std::size_t si = 0, sn = systems_.size(); si < sn; ++si) systems_[si]->applicationPaused(*this, paused);
}

void Engine::shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    for (Scene* s : {active_.get(), persistent_.get()}) {
        for (int guard = 0; guard < 100 && !s->roots_.empty(); ++guard) {
            std::vector<GameObject*> roots = s->roots_;
            for (GameObject* r : roots)
                if (!r->removed_) removeTree(*r);
            compactLists();
            s->sweep();
        }
    }
    routines_.clear();
    calls_.clear();
    // Last, so what destroy callbacks wrote is saved; a system made by one of them hears it too.
    for (std::size_t si = 0; si < systems_.size(); ++si) systems_[si]->shutdown(*this);
}

}
