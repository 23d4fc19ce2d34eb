#pragma once
// The engine core: scenes and the build list, object lifecycle, the frame loop, time, calls by
// name, routines, the tag index and the application's pause and shutdown.
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/AsyncLoad.h"
#include "platform/core/CallQueue.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Routine.h"
#include "platform/core/RoutineRunner.h"
#include "platform/core/Scene.h"
#include "platform/core/ScriptBase.h"
#include "platform/core/Time.h"

namespace trelm {

// One entry of the build list: a name and the builder that creates the scene's objects.
struct SceneEntry {
    std::string name;
    std::function<void(Scene&)> build;
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this process (the last one made), for static look-ups such as single instances.
    static Engine* current();

    // ---- Scenes
    void setBuildList(std::vector<SceneEntry> scenes);
    int buildListSize() const { return static_cast<int>(buildList_.size()); }
    // Replaces the active scene with build position `index` at the end of this frame.
    void loadScene(int index);
    // Loads build position `index` over the next frames; it takes over when ready and allowed.
    std::shared_ptr<AsyncLoad> loadSceneAsync(int index);
    // Loads `index` now (start-up and tests; never from inside a callback).
    void loadSceneNow(int index);
    Scene& activeScene() { return *active_; }
    int activeSceneIndex() const { return active_->buildIndex(); }
    // The scene that holds objects marked to survive loads.
    Scene& persistentScene() { return *persistent_; }
    // Marks the object's root to survive scene loads.
    void dontDestroyOnLoad(GameObject& object);

    // ---- Objects
    // Creates an object in the active scene, under `parent` when given.
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    // Copies an object with its children, components and field values; references into the
    // copied hierarchy point at the copies. The copy wakes as a whole, after wiring.
    GameObject& instantiate(const GameObject& original, GameObject* parent = nullptr);
    GameObject& instantiate(const GameObject& original, Vec3 position, Quat rotation, GameObject* parent = nullptr);
    // Removes the object and its subtree at the end of this frame (or after `delay` seconds).
    void destroy(GameObject& object, double delay = 0);
    // The object at a slash-separated path from a root in any loaded scene; first match, or none.
    Ref<GameObject> find(std::string_view path) const;
    // The first active object of that name anywhere in the loaded scenes (creation order), or none.
    Ref<GameObject> findByName(std::string_view name) const;
    // The first active object with the tag, or none.
    Ref<GameObject> findWithTag(std::string_view tag) const;
    // Every active object with the tag.
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    // The same into `out` (cleared first), so a caller that asks every frame reuses its storage.
    void findAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
    // Number of active objects with the tag (walks only the tagged objects).
    std::size_t countWithTag(std::string_view tag) const;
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
    // Visits every live object of the active scene, then of the persistent scene.
    void forEachObject(const std::function<void(GameObject&)>& visit) const;
    // Wakes and enables what is created inside `build` only when it returns, so builders can wire
    // fields before any script sees them.
    void buildBatch(const std::function<void()>& build);

    // ---- Frame loop
    // Runs one frame of `realSeconds` (see the order in Engine.cpp).
    void runFrame(double realSeconds);
    void addSystem(EngineSystem& system);
    void removeSystem(EngineSystem& system);
    // The engine's one T (physics world, tweens, input, ...), made with T(Engine&) on first use.
    // A T that is an EngineSystem joins the frame loop.
    template <class T>
    T& service() {
        auto it = services_.find(std::type_index(typeid(T)));
        if (it != services_.end()) return *static_cast<T*>(it->second.get());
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
        return ref;
    }
    // The engine's T if one was made, else nullptr.
    template <class T>
    T* findService() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }

    // ---- Calls by name and routines
    void scheduleCall(ScriptBase& target, std::string op, double delay, Arg arg);
    void startRoutine(ScriptBase& owner, Routine routine);
    void stopRoutines(const ScriptBase& owner);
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

    // ---- Application state
    // The application was paused or lost focus (true) or came back (false); tells every system.
    void setApplicationPaused(bool paused);
    bool applicationPaused() const { return appPaused_; }
    // Asks the application to quit after this frame.
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // Ends the run: removes every object (destroy callbacks run), then tells every system.
    void shutdown();

    // ---- Internals the objects call
    void onComponentAttached(Component& c);
    void onActiveChanged(GameObject& root);
    void onTagChanged(GameObject& o, const std::string& oldTag);

private:
    friend class Component;
    friend class Scene;
    struct DelayedDestroy {
        double due;
        Ref<GameObject> target;
    };

    void activate(Component& c);
    void deactivate(Component& c);
    void enable(Component& c);
    void disable(Component& c);
    void refreshActive(GameObject& o, bool parentActive);
    void runPendingStarts();
    void processRemovals();
    void removeTree(GameObject& o);
    void performLoad(int index);
    void cloneTree(const GameObject& src, GameObject* parent, Scene& scene, RemapTable& table,
                   std::vector<Component*>& made, GameObject*& root);
    void addToTagIndex(GameObject& o);
    void removeFromTagIndex(GameObject& o);
    void compactLists();

    std::vector<SceneEntry> buildList_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::vector<EngineSystem*> systems_;
    Time time_;
    Random random_;
    double fixedCarry_ = 0;

    std::vector<ScriptBase*> fixedList_, updateList_, lateList_, guiList_;
    std::vector<ScriptBase*> pendingStart_;
    bool listsDirty_ = false;

    int batchDepth_ = 0;
    std::vector<Component*> pendingWake_;

    CallQueue calls_;
    RoutineRunner routines_{*this};  // a routine's frame may hold anything above, so it goes first

    std::vector<GameObject*> destroyQueue_;
    std::vector<DelayedDestroy> delayedDestroys_;
    int pendingLoad_ = -1;
    std::shared_ptr<AsyncLoad> pendingAsync_;
    std::uint64_t asyncRequestFrame_ = 0;

    // Looked up by string_view without making a string: scripts ask for tags every frame.
    struct TagHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::vector<GameObject*>, TagHash, std::equal_to<>> tagIndex_;

    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
    std::vector<std::shared_ptr<void>> serviceOrder_;
    bool appPaused_ = false;
    bool quitRequested_ = false;
    bool shutDown_ = false;
};

}
