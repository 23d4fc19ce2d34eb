/*
 * Holds at most one pending load, plain or asynchronous, and swaps the active scene in perform(),
 * which serve() and loadNow() reach. perform() checks the index, removes the old scene's objects,
 * builds the new scene as a batch and then tells the engine it is loaded. Objects given to keep()
 * move to the persistent scene, which perform() does not touch.
 */
#include "platform/core/SceneLoader.h"

#include "platform/core/ContentError.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace trelm {

SceneLoader::SceneLoader(Engine& engine)
    : engine_(engine),
      active_(std::make_unique<Scene>(engine, -1, "")),
      persistent_(std::make_unique<Scene>(engine, -1, "DontDestroyOnLoad")) {}

SceneLoader::~SceneLoader() = default;

void SceneLoader::supersedePending() {
    if (pendingAsync_) pendingAsync_->supersede();
    pendingAsync_.reset();
    pendingLoad_ = -1;
}

void SceneLoader::request(int index) {
    supersedePending();
    pendingLoad_ = index;
}

std::shared_ptr<AsyncLoad> SceneLoader::requestAsync(int index) {
    supersedePending();
    pendingAsync_ = std::make_shared<AsyncLoad>(index);
    asyncRequestFrame_ = engine_.time().frameCount();
    return pendingAsync_;
}

void SceneLoader::loadNow(int index) {
    supersedePending();
    perform(index);
}

void SceneLoader::serve() {
    if (pendingAsync_) {
        // If the request came in frame 10, that frame's serve() leaves the progress alone; the one
        // in frame 11 sets 0.9 and, if allow_ is set, performs the load in the same call.
        AsyncLoad& a = *pendingAsync_;
        // Loading takes one frame; then the scene waits until it is allowed to take over.
        if (engine_.time().frameCount() > asyncRequestFrame_) a.progress_ = 0.9f;
        if (a.progress_ >= 0.9f && a.allow_) {
            // The extra handle keeps the reference valid after the reset. Resetting before
            // perform() lets a request made during the build stay pending for a later serve().
            const auto keepHandle = pendingAsync_;
            pendingAsync_.reset();
            perform(a.sceneIndex_);
            a.progress_ = 1.0f;
            a.done_ = true;
        }
    } else if (pendingLoad_ >= 0) {
        const int index = pendingLoad_;
        pendingLoad_ = -1;
        perform(index);
    }
}

void SceneLoader::perform(int index) {
    if (index < 0 || index >= size()) {
        engine_.log().error("no scene at build position " + std::to_string(index) + " (the build list has " +
                            std::to_string(size()) + ")");
        // The active scene stays as it was.
        return;
    }
    const SceneEntry& entry = buildList_[static_cast<std::size_t>(index)];
    engine_.removeScenes({active_.get()}, "the old scene");
    active_ = std::make_unique<Scene>(engine_, index, entry.name);
    engine_.log().info("scene " + std::to_string(index) + " (" + active_->name() + ") loaded");
    engine_.buildBatch([&] {
        try {
            entry.build(*active_);
        } catch (const ContentError& e) {
            // What was built so far stays; the rest of the scene is missing, and the log says why.
            engine_.log().error("scene " + std::to_string(index) + " (" + entry.name + ") build: " + e.what());
        }
    });
    engine_.sceneLoaded();
}

void SceneLoader::keep(GameObject& object) {
    // transferTree() moves a whole subtree, so keeping a child keeps everything under its root.
    GameObject* root = &object;
    while (root->parent()) root = root->parent();
    if (&root->scene() == persistent_.get()) return;
    root->scene().transferTree(*root, *persistent_);
}

}
