#pragma once
// The engine core: the frame loop and time, object creation, cloning and removal, look-ups, the
// services, calls by name and routines. Its parts live beside it: the build list and loaded
// scenes (SceneLoader), the lifecycle and per-frame script lists (Lifecycle), the tag index
// (TagIndex), the per-engine "static" fields (PerEngine) and the log.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/AsyncLoad.h"
#include "platform/core/CallQueue.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/Log.h"
#include "platform/core/PerEngine.h"
#include "platform/core/Random.h"
#include "platform/core/Routine.h"
#include "platform/core/RoutineRunner.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/ScriptBase.h"
#include "platform/core/TagIndex.h"
#include "platform/core/Time.h"

namespace trelm {

class FrameProfiler;

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // ---- Scenes (see SceneLoader)
    void setBuildList(std::vector<SceneEntry> scenes) { scenes_.setBuildList(std::move(scenes)); }
    int buildListSize() const { return scenes_.size(); }
    // Replaces the active scene with build position `index` at the end of this frame.
    void loadScene(int index) { scenes_.request(index); }
    // Loads build position `index` over the next frames; it takes over when ready and allowed.
    // A later load request supersedes it (it then reads as done and superseded).
    std::shared_ptr<AsyncLoad> loadSceneAsync(int index) { return scenes_.requestAsync(index); }
    // Loads `index` now (start-up and tests; never from inside a callback).
    void loadSceneNow(int index) { scenes_.loadNow(index); }
    Scene& activeScene() { return scenes_.active(); }
    int activeSceneIndex() const { return scenes_.active().buildIndex(); }
    // The scene that holds objects marked to survive loads.
    Scene& persistentScene() { return scenes_.persistent(); }
    // Marks the object's root to survive scene loads.
    void dontDestroyOnLoad(GameObject& object) { scenes_.keep(object); }

    // ---- Objects
    // Creates an object in the active scene, under `parent` when given.
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    // Copies an object with its children and components: each component is made anew and takes
    // its declared fields, references into the copied hierarchy point at the copies. The copy
    // wakes as a whole, after wiring. A content error, and nothing made, when a component holds
    // a reference its declaration does not list.
    GameObject& instantiate(const GameObject& original, GameObject* parent = nullptr);
    GameObject& instantiate(const GameObject& original, Vec3 position, Quat rotation, GameObject* parent = nullptr);
    // Removes the object and its subtree at the end of this frame (or after `delay` seconds).
    // From the call on, its calls by name, routines and tweens end and no look-up finds it.
    void destroy(GameObject& object, double delay = 0);

    // Look-ups. Each passes over objects whose removal is pending, and all but `find` and
    // findObjectOfType(true) over inactive ones.
    // The object at a slash-separated path from a root in any loaded scene; first match, or none.
    Ref<GameObject> find(std::string_view path) const;
    // The first active object of that name anywhere in the loaded scenes (creation order), or none.
    Ref<GameObject> findByName(std::string_view name) const;
    // The first active object with the tag, or none.
    Ref<GameObject> findWithTag(std::string_view tag) const { return tags_.first(tag); }
    // Every active object with the tag.
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const { return tags_.all(tag); }
    // The same into `out` (cleared first), so a caller that asks every frame reuses its storage.
    void findAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const { tags_.all(tag, out); }
    // Number of active objects with the tag (walks only the tagged objects).
    std::size_t countWithTag(std::string_view tag) const { return tags_.count(tag); }
    // The first T on an active object of the loaded scenes, or nullptr.
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        forEachObject([&](GameObject& o) {
            if (found || (!includeInactive && !o.activeInHierarchy())) return;
            found = o.getComponent<T>();
        });
        return found;
    }
    // Every T on active objects of the loaded scenes.
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        forEachObject([&](GameObject& o) {
            if (!includeInactive && !o.activeInHierarchy()) return;
            for (T* t : o.getComponents<T>()) out.push_back(t);
        });
        return out;
    }
    // Visits every object of the active scene, then of the persistent scene, that is neither
    // removed nor pending removal.
    void forEachObject(const std::function<void(GameObject&)>& visit) const;
    // Wakes and enables what is created inside `build` only when it returns, so builders can wire
    // fields before any script sees them.
    void buildBatch(const std::function<void()>& build);

    // ---- Frame loop
    // Runs one frame of `realSeconds` (see the order in Engine.cpp).
    void runFrame(double realSeconds);
    // Joins a system to the frame loop at its declared place.
    void addSystem(EngineSystem& system);
    void removeSystem(EngineSystem& system);
    // The engine's one T (physics world, tweens, input, ...), made with T(Engine&) on first use.
    // A T that is an EngineSystem joins the frame loop.
    template <class T>
    T& service() {
        if (void* known = cachedService(serviceSlot<T>())) return *static_cast<T*>(known);
        auto it = services_.find(std::type_index(typeid(T)));
        if (it != services_.end()) return *static_cast<T*>(remember(serviceSlot<T>(), it->second.get()));
        return provide<T>(std::make_unique<T>(*this));
    }
    // Installs an instance (or a subclass) as the engine's T.
    template <class T>
    T& provide(std::unique_ptr<T> instance) {
        T& ref = *instance;
        if constexpr (std::is_base_of_v<EngineSystem, T>) addSystem(ref);
        auto key = std::type_index(typeid(T));
        if (auto old = services_.find(key); old != services_.end()) {
            if constexpr (std::is_base_of_v<EngineSystem, T>) removeSystem(*static_cast<T*>(old->second.get()));
            serviceOrder_.push_back(std::move(old->second));  // keep the old one alive until shutdown
        }
        services_[key] = std::shared_ptr<void>(std::move(instance));
        serviceOrder_.push_back(services_[key]);
        remember(serviceSlot<T>(), &ref);
        return ref;
    }
    // The engine's T if one was made, else nullptr.
    template <class T>
    T* findService() const {
        if (void* known = cachedService(serviceSlot<T>())) return static_cast<T*>(known);
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    // This engine's log.
    Log& log() { return log_; }
    const Log& log() const { return log_; }
    // The storage of this engine's PerEngine fields.
    EngineSlots& slots() { return slots_; }
    // A number unique within this engine, increasing with each call.
    std::uint64_t nextSequence() { return ++sequence_; }

    // ---- Calls by name and routines
    void scheduleCall(ScriptBase& target, std::string op, double delay, Arg arg);
    void startRoutine(ScriptBase& owner, Routine routine);
    void stopRoutines(const ScriptBase& owner);
    // Calls by name waiting for their time, and routines not yet ended (leak checks).
    std::size_t pendingCallCount() const { return calls_.size(); }
    std::size_t routineCount() const { return routines_.count(); }
    // Runs `f` as the named step of `c`, turning a content error into one logged line.
    template <class F>
    bool guarded(const Component& c, const char* step, F&& f) {
        try {
            f();
            return true;
        } catch (const ContentError& e) {
            reportContentError(c, step, e.what());
            return false;
        }
    }
    void reportContentError(const Component& c, const char* step, const std::string& what);

    // ---- Profiling
    // Times the systems, the scripts and the engine's own passes into `profiler` from now on
    // (nullptr stops it). It must outlive its use. See FrameProfiler.h.
    void setProfiler(FrameProfiler* profiler) { profiler_ = profiler; }
    FrameProfiler* profiler() const { return profiler_; }

    // ---- Application state
    // The application was paused or lost focus (true) or came back (false); tells every system.
    void setApplicationPaused(bool paused);
    bool applicationPaused() const { return appPaused_; }
    // Asks the application to quit after this frame.
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // Ends the run: removes every object (destroy callbacks run), then tells every system.
    void shutdown();

private:
    friend class Component;
    friend class GameObject;
    friend class Scene;
    friend class SceneLoader;
    struct DelayedDestroy {
        double due;
        Ref<GameObject> target;
    };

    // Called by objects and components as they change.
    void onComponentAttached(Component& c) { lifecycle_.attached(c); }
    void onEnabledChanged(Component& c, bool on) {
        if (on) lifecycle_.enable(c);
        else lifecycle_.disable(c);
    }
    void onActiveChanged(GameObject& o);
    void onParentChanged(GameObject& o);
    void onTagChanged(GameObject& o, const std::string& oldTag) { tags_.retag(o, oldTag); }
    void onCreated(GameObject& o) { tags_.add(o); }

    // Marks `o` and its subtree as pending removal (or, when moved out from under a destroyed
    // parent, as no longer pending) and ends the calls and routines of what becomes pending.
    void markPending(GameObject& o, bool parentPending);
    void processRemovals();
    // Removes the trees that `roots` gives, round after round until it gives none: destroy
    // callbacks may destroy more, or make objects in a scene being cleared. Lists are compacted
    // and scenes swept after every round, so nothing is left pointing into a freed object. After
    // a hundred rounds it says so and removes the rest without their scripts' callbacks.
    void drainRemovals(const char* what, const std::function<std::vector<GameObject*>()>& roots);
    // Removes every object of the given scenes (scene loads and shutdown).
    void removeScenes(std::initializer_list<Scene*> scenes, const char* what);
    void removeTree(GameObject& root, bool scriptCallbacks);
    void sweep();
    // After a scene load: tells the systems.
    void sceneLoaded();
    // Scripts ask for their services every frame, many times: a hashed look-up by type name each
    // time was a visible part of the frame, so each service type gets a number, program-wide,
    // that indexes this engine's cache of what the map holds.
    static std::size_t newServiceSlot();
    template <class T>
    static std::size_t serviceSlot() {
        static const std::size_t slot = newServiceSlot();
        return slot;
    }
    void* cachedService(std::size_t slot) const { return slot < serviceCache_.size() ? serviceCache_[slot] : nullptr; }
    void* remember(std::size_t slot, void* service) {
        if (slot >= serviceCache_.size()) serviceCache_.resize(slot + 1, nullptr);
        serviceCache_[slot] = service;
        return service;
    }
    // Runs `hook` on each system in place order, timed per system when profiling.
    template <class Hook>
    void eachSystem(const Hook& hook);
    // Runs one of the engine's own passes, timed under `name` when profiling.
    template <class Pass>
    void enginePass(const char* name, const Pass& pass);
    // Throws the content error of a clone that must be refused; else the objects and components
    // it will copy.
    std::size_t checkCloneable(const GameObject& original, const GameObject& o) const;
    void cloneTree(const GameObject& src, GameObject* parent, Scene& scene, RemapTable& table,
                   std::vector<Component*>& made, GameObject*& root);

    // Declared first so they outlive everything that may write to them while going away.
    Log log_;
    EngineSlots slots_;
    Time time_;
    Random random_;
    std::uint64_t sequence_ = 0;
    std::uint64_t childrenAdded_ = 0;  // so a removal knows whether its callbacks grew the tree
    TagIndex tags_;
    Lifecycle lifecycle_{*this};
    SceneLoader scenes_{*this};
    std::vector<EngineSystem*> systems_;
    double fixedCarry_ = 0;

    CallQueue calls_{log_};
    RoutineRunner routines_{*this};  // a routine's frame may hold anything above, so it goes first

    std::vector<GameObject*> destroyQueue_;
    std::vector<DelayedDestroy> delayedDestroys_;

    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
    std::vector<std::shared_ptr<void>> serviceOrder_;
    std::vector<void*> serviceCache_;  // by serviceSlot<T>(); what services_ holds, or nullptr
    FrameProfiler* profiler_ = nullptr;
    bool appPaused_ = false;
    bool quitRequested_ = false;
    bool shutDown_ = false;
};

}
