/*
 * Keeps an object's links to its parent, children, scene and components consistent, and tells the
 * engine after a change of tag, active flag, parent or components. Children are plain pointers,
 * while components are owned here. Once removed_ is set, tag changes and attachments stay local
 * without reaching the engine, and activation and parent changes are ignored.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace trelm {

GameObject::GameObject(Engine& engine, Scene& scene, std::string name)
    : engine_(&engine), scene_(&scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::setTag(std::string tag) {
    if (tag == tag_) return;
    // The engine is handed the previous tag as well, since the object itself already carries the
    // new one.
    std::string old = std::move(tag_);
    tag_ = std::move(tag);
    if (!removed_) engine_->onTagChanged(*this, old);
}

void GameObject::setActive(bool on) {
    if (on == activeSelf_ || removed_) return;
    activeSelf_ = on;
    engine_->onActiveChanged(*this);
}

void GameObject::setParent(GameObject* parent, bool keepWorldPose) {
    // What is being removed stays where it is until it is gone.
    if (parent == parent_ || removed_ || removing_) return;
    // The walk starts at the new parent itself, so parenting an object to itself is refused too. A
    // cycle would make upward walks such as path() endless.
    for (GameObject* p = parent; p; p = p->parent_)
        if (p == this) {
            engine_->log().error("cannot parent '" + name_ + "' under its own descendant '" + parent->name_ + "'");
            return;
        }
    // World values depend on the parent chain, so they are read before any link changes.
    const Vec3 pos = transform_.position();
    const Quat rot = transform_.rotation();
    const Vec3 scale = transform_.lossyScale();
    GameObject* const oldParent = parent_;
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    } else {
        scene_->removeRoot(this);
    }
    // An object lives in its parent's scene.
    if (parent && parent->scene_ != scene_) {
        // The object stands as a parentless root during the transfer, then leaves the root list
        // because it ends up as a child.
        parent_ = nullptr;
        scene_->addRoot(this);
        scene_->transferTree(*this, *parent->scene_);
        scene_->removeRoot(this);
    }
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
        ++engine_->childrenAdded_;
    }
    else scene_->addRoot(this);
    // A new parent is a new world pose even when the local values stay.
    transform_.parentChanged(oldParent ? &oldParent->transform_ : nullptr);
    if (keepWorldPose) {
        transform_.setPosition(pos);
        transform_.setRotation(rot);
        const Vec3 parentScale = parent_ ? parent_->transform_.lossyScale() : Vec3(1.0f);
        // Local scale is world scale over parent scale: 6 under -2 gives 6 / 2 * -1 = -3. The
        // floor avoids dividing by a zero parent scale.
        transform_.setLocalScale(scale / glm::max(glm::abs(parentScale), Vec3(1e-6f)) * glm::sign(parentScale));
    }
    engine_->onParentChanged(*this);
}

GameObject& GameObject::child(std::size_t i) const {
    if (i >= children_.size())
        throw ContentError("child " + std::to_string(i) + " of '" + name_ + "' past the end (it has " +
                           std::to_string(children_.size()) + ")");
    return *children_[i];
}

// Takes one name per step: "a/b" looks for a, then for b below it. An empty path returns this
// object. The first live match wins without backtracking, so a later sibling of the same name is
// not tried.
Ref<GameObject> GameObject::findChild(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (GameObject* c : at->children_)
            if (c->name_ == part && !c->pendingDestroy_ && !c->removed_) {
                next = c;
                break;
            }
        if (!next) return {};
        at = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return Ref<GameObject>(const_cast<GameObject*>(at));
}

GameObject& GameObject::requireChild(std::string_view path) const {
    if (auto r = findChild(path)) return *r;
    throw ContentError("no object '" + std::string(path) + "' under '" + name_ + "'");
}

std::size_t GameObject::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots();
    return static_cast<std::size_t>(std::find(list.begin(), list.end(), this) - list.begin());
}

std::string GameObject::path() const { return parent_ ? parent_->path() + "/" + name_ : name_; }

Component& GameObject::attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.owner_ = this;
    c.sequence_ = engine_->nextSequence();
    // A component added to an object already due for destruction takes over the mark, so the
    // per-frame passes skip it.
    c.ownerDestroyed_ = pendingDestroy_;
    c.typeInfo().stampLabels(c);
    components_.push_back(std::move(component));
    if (!removed_) engine_->onComponentAttached(c);
    return c;
}

bool GameObject::sendMessage(std::string_view op, const Arg& arg) {
    bool any = false;
    // The size is read again on each turn because an operation may attach components and
    // reallocate the vector.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        auto* s = dynamic_cast<ScriptBase*>(components_[i].get());
        if (!s || s->removed_ || !s->typeInfo().findOp(op)) continue;
        any = true;
        s->call(op, arg);
    }
    return any;
}

}
