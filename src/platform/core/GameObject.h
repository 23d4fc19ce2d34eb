#pragma once
// A scene object: name, tag, active flag, transform, ordered children and attached components.
// Its scene owns it; scripts hold Ref<GameObject> handles.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Arg.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentCast.h"
#include "platform/core/ContentError.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace trelm {

class Engine;
class Scene;

class GameObject {
public:
    GameObject(Engine& engine, Scene& scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    // Changes the tag and keeps the engine's tag index in step.
    void setTag(std::string tag);
    bool compareTag(std::string_view tag) const { return tag_ == tag; }

    // The object's own active flag.
    bool activeSelf() const { return activeSelf_; }
    // Active itself and every parent active.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Switches the object on or off; wakes, enables or disables its subtree's components at once.
    void setActive(bool on);
    // Whether removal of this object or a parent has been requested (it takes effect at the end
    // of the frame). From then on no look-up finds it and its calls and routines have ended.
    bool destroyed() const { return pendingDestroy_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    GameObject* parent() const { return parent_; }
    // Whether this is `root` or sits anywhere under it.
    bool within(const GameObject* root) const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (o == root) return true;
        return false;
    }
    // Moves under a new parent (nullptr: a root of its scene). Keeps the world pose when asked.
    void setParent(GameObject* parent, bool keepWorldPose = true);
    const std::vector<GameObject*>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    // Child i; raises a content error when i is past the end.
    GameObject& child(std::size_t i) const;
    // The descendant at a slash-separated path of child names, or none (skipping destroyed ones).
    Ref<GameObject> findChild(std::string_view path) const;
    // The descendant at that path; raises a content error when it is missing.
    GameObject& requireChild(std::string_view path) const;
    // Position among its siblings (or among the scene's roots).
    std::size_t siblingIndex() const;
    // Slash-separated names from the root down to this object.
    std::string path() const;

    // Attaches a new component; it wakes at once when the object is active.
    template <class T, class... A>
    T& addComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    // The first component of type T, or nullptr.
    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (auto* t = componentCast<T>(c.get()); t && !c->removed_) return t;
        return nullptr;
    }
    // The first component of type T; raises a content error when there is none.
    template <class T>
    T& requireComponent() const {
        if (T* t = getComponent<T>()) return *t;
        throw ContentError("'" + name_ + "' has no " + T::staticTypeInfo().name());
    }
    // Every component of type T on this object.
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = componentCast<T>(c.get()); t && !c->removed_) out.push_back(t);
        return out;
    }
    // The first T on this object or a descendant (depth first), skipping inactive ones unless
    // asked and destroyed ones always.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (pendingDestroy_ || (!includeInactive && !activeInHierarchy_)) return nullptr;
        if (T* t = getComponent<T>()) return t;
        for (GameObject* ch : children_)
            if (T* t = ch->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    // Every T on this object and its descendants (the same objects getComponentInChildren sees).
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    // The first T on this object or a parent, skipping destroyed ones.
    template <class T>
    T* getComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (!o->pendingDestroy_)
                if (T* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Adds a component made elsewhere (clones, builders).
    Component& attach(std::unique_ptr<Component> component);

    // Calls the named operation on every script of this object that declares it; false if none does.
    bool sendMessage(std::string_view op, const Arg& arg = {});

    Engine& engine() const { return *engine_; }
    Scene& scene() const { return *scene_; }
    const Lifetime& lifetime() const { return life_; }

private:
    friend class Engine;
    friend class Lifecycle;
    friend class Scene;
    friend class TagIndex;

    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (pendingDestroy_ || (!includeInactive && !activeInHierarchy_)) return;
        for (const auto& c : components_)
            if (auto* t = componentCast<T>(c.get()); t && !c->removed_) out.push_back(t);
        for (GameObject* ch : children_) ch->collectInChildren<T>(out, includeInactive);
    }

    Engine* engine_;
    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    std::size_t tagSlot_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyRequested_ = false;  // destroy() was called on this object itself
    bool pendingDestroy_ = false;    // requested here or on a parent: removed at the end of the frame
    bool removing_ = false;          // its removal callbacks are running
    bool removed_ = false;
    Transform transform_;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Lifetime life_;
};

}
