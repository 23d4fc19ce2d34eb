#pragma once
// The build list and the loaded scenes: the active scene, the scene of objects that survive
// loads, and the load requested during a frame (plain or asynchronous), which takes effect at
// the frame's end. Every load leaves no object of the old scene alive.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/AsyncLoad.h"
#include "platform/core/Scene.h"

namespace trelm {

class Engine;

// One entry of the build list: a name and the builder that creates the scene's objects.
struct SceneEntry {
    std::string name;
    std::function<void(Scene&)> build;
};

class SceneLoader {
public:
    explicit SceneLoader(Engine& engine);
    ~SceneLoader();
    SceneLoader(const SceneLoader&) = delete;
    SceneLoader& operator=(const SceneLoader&) = delete;

    void setBuildList(std::vector<SceneEntry> scenes) { buildList_ = std::move(scenes); }
    int size() const { return static_cast<int>(buildList_.size()); }

    // Replaces the active scene with build position `index` at the end of this frame.
    void request(int index);
    // Loads `index` over the next frames; it takes over when ready and allowed.
    std::shared_ptr<AsyncLoad> requestAsync(int index);
    // Loads `index` now (start-up and tests; never from inside a callback).
    void loadNow(int index);
    // End of frame: moves a pending asynchronous load on, or performs the requested load.
    void serve();

    Scene& active() const { return *active_; }
    Scene& persistent() const { return *persistent_; }
    // Marks the object's root to survive scene loads.
    void keep(GameObject& object);

private:
    // Every request replaces the one before; an asynchronous one learns it was superseded.
    void supersedePending();
    void perform(int index);

    Engine& engine_;
    std::vector<SceneEntry> buildList_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    int pendingLoad_ = -1;
    std::shared_ptr<AsyncLoad> pendingAsync_;
    std::uint64_t asyncRequestFrame_ = 0;
};

}
