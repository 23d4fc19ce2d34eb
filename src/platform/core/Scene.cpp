/*
 * Owns a scene's objects in objects_, while roots_, parent_ and children_ only point at them.
 * create() reports an object to the engine before placing it in the hierarchy, and transferTree()
 * hands a subtree to another scene. An object marked removed stays allocated until sweep() frees
 * it.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace trelm {

Scene::Scene(Engine& engine, int buildIndex, std::string name)
    : engine_(engine), buildIndex_(buildIndex), name_(std::move(name)) {}

Scene::~Scene() = default;

GameObject& Scene::create(std::string name, GameObject* parent) {
    auto o = std::make_unique<GameObject>(engine_, *this, std::move(name));
    GameObject& ref = *o;
    objects_.push_back(std::move(o));
    engine_.onCreated(ref);
    // A removed parent is ignored, and the object becomes a root instead.
    if (parent && !parent->removed_) {
        if (parent->scene_ != this) {
            // Children live in their parent's scene.
            addRoot(&ref);
            // With no parent_ set yet, transferTree() moves the object from one root list to the
            // other, so it is listed here first and taken off the target's roots afterwards.
            transferTree(ref, *parent->scene_);
            parent->scene_->removeRoot(&ref);
        }
        ref.parent_ = parent;
        parent->children_.push_back(&ref);
        ++engine_.childrenAdded_;
        ref.activeInHierarchy_ = parent->activeInHierarchy_;
        ref.pendingDestroy_ = parent->pendingDestroy_;
    } else {
        addRoot(&ref);
    }
    return ref;
}

Ref<GameObject> Scene::find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    for (GameObject* r : roots_) {
        // For "a/b", first is "a" and rest is "b"; a root "a" without that child does not end the
        // search, since a later root may share its name.
        if (r->removed_ || r->pendingDestroy_ || r->name() != first) continue;
        if (rest.empty()) return Ref<GameObject>(r);
        if (auto found = r->findChild(rest)) return found;
    }
    return {};
}

void Scene::removeRoot(GameObject* o) { roots_.erase(std::remove(roots_.begin(), roots_.end(), o), roots_.end()); }

void Scene::transferTree(GameObject& root, Scene& to) {
    std::vector<GameObject*> tree;
    std::function<void(GameObject&)> collect = [&](GameObject& o) {
        tree.push_back(&o);
        for (GameObject* c : o.children_) collect(*c);
    };
    collect(root);
    // The tree is gathered before anything moves, parents first. Only the unique_ptr changes
    // hands, so pointers to the objects stay valid.
    for (GameObject* o : tree) {
        auto it = std::find_if(objects_.begin(), objects_.end(), [&](const auto& p) { return p.get() == o; });
        if (it == objects_.end()) continue;
        to.objects_.push_back(std::move(*it));
        objects_.erase(it);
        o->scene_ = &to;
    }
    if (!root.parent_) {
        removeRoot(&root);
        to.addRoot(&root);
    }
}

void Scene::sweep() {
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->removed_; });
}

}
