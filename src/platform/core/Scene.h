#pragma once
// A loaded scene: it owns its objects. The build list addresses scenes by position.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"

namespace trelm {

class Engine;

class Scene {
public:
    Scene(Engine& engine, int buildIndex, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Position in the build list (-1 for the scene of objects that survive loads).
    int buildIndex() const { return buildIndex_; }
    const std::string& name() const { return name_; }
    // The engine that runs the scene.
    Engine& engine() const { return engine_; }

    // Creates an object in this scene, under `parent` when given.
    GameObject& create(std::string name, GameObject* parent = nullptr);
    // Root objects in order.
    const std::vector<GameObject*>& roots() const { return roots_; }
    // The object at a slash-separated path of names from a root; first match, or none.
    Ref<GameObject> find(std::string_view path) const;
    // Every object of the scene, parents before children of the same creation batch.
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

private:
    friend class Engine;
    friend class GameObject;
    friend class SceneLoader;
    void addRoot(GameObject* o) { roots_.push_back(o); }
    void removeRoot(GameObject* o);
    // Moves ownership of `o` (and its subtree) into `to`.
    void transferTree(GameObject& o, Scene& to);
    // Frees objects already marked removed.
    void sweep();

    Engine& engine_;
    int buildIndex_;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
};

}
