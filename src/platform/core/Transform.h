#pragma once
// Position, rotation and scale of a scene object, local to its parent, with world-space access;
// and watches, through which a system hears which transforms moved instead of polling them all.
#include <cstdint>

#include "platform/core/Math.h"

namespace trelm {

class GameObject;
class Transform;
class TransformWatch;

enum class Space { Self, World };

// Told when a watched transform's world pose may have changed.
class TransformWatcher {
public:
    // The watch's transform or one of its parents moved, turned, scaled or changed parent. True
    // keeps the mark: the watcher hears no more of this watch until it calls clearMoved(). Must
    // not watch or unwatch anything while being told.
    virtual bool transformMoved(TransformWatch& watch) = 0;

protected:
    ~TransformWatcher() = default;
};

// One watcher's interest in one transform; the watcher owns it. A change walks down only into
// subtrees that hold a watch, so moving unwatched objects costs what it always did.
class TransformWatch {
public:
    TransformWatch() = default;
    TransformWatch(const TransformWatch&) = delete;
    TransformWatch& operator=(const TransformWatch&) = delete;
    ~TransformWatch() { unwatch(); }

    // Starts watching `t` for `watcher`, with the mark clear (dropping any earlier watch).
    void watch(Transform& t, TransformWatcher& watcher);
    void unwatch();
    // The watched transform, or nullptr.
    Transform* transform() const { return transform_; }
    // Whether a move was reported and kept since the last clearMoved().
    bool moved() const { return moved_; }
    void clearMoved() { moved_ = false; }

private:
    friend class Transform;
    Transform* transform_ = nullptr;
    TransformWatcher* watcher_ = nullptr;
    TransformWatch* next_ = nullptr;
    bool moved_ = false;
};

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    ~Transform();

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) { localPosition_ = p; touch(); }
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat q) { localRotation_ = glm::normalize(q); touch(); }
    // Local rotation as Euler angles in degrees.
    Vec3 localEulerAngles() const { return eulerFromQuat(localRotation_); }
    void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(quatFromEuler(degrees)); }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) { localScale_ = s; touch(); }

    // World position.
    Vec3 position() const;
    void setPosition(Vec3 world);
    // World rotation.
    Quat rotation() const;
    void setRotation(Quat world);
    // World position and rotation together: one change instead of two.
    void setPositionAndRotation(Vec3 world, Quat rotation);
    // World rotation as Euler angles in degrees.
    Vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
    void setEulerAngles(Vec3 degrees) { setRotation(quatFromEuler(degrees)); }
    // Product of the scales up the hierarchy (exact without skew).
    Vec3 lossyScale() const;

    // Local-to-world matrix.
    glm::mat4 localToWorld() const;
    // World-to-local matrix.
    glm::mat4 worldToLocal() const { return glm::inverse(localToWorld()); }
    // Parent-space matrix of this transform alone.
    glm::mat4 localMatrix() const;

    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }

    // A local point in world space.
    Vec3 transformPoint(Vec3 local) const { return Vec3(localToWorld() * glm::vec4(local, 1)); }
    // A world point in local space.
    Vec3 inverseTransformPoint(Vec3 world) const { return Vec3(worldToLocal() * glm::vec4(world, 1)); }
    // A local direction in world space (rotation only).
    Vec3 transformDirection(Vec3 local) const { return rotation() * local; }

    // Moves by `delta`, in this object's own axes or in world axes.
    void translate(Vec3 delta, Space space = Space::Self);
    // Turns by Euler angles in degrees, about own or world axes.
    void rotate(Vec3 degrees, Space space = Space::Self);
    // Turns so forward points at `target`, keeping `worldUp` up.
    void lookAt(Vec3 target, Vec3 worldUp = Vec3(0, 1, 0));

    // Increases on every change of this transform's own values and of its parent (physics sums
    // it below a body to tell a part's own moves from its body's).
    std::uint64_t version() const { return version_; }

private:
    friend class GameObject;
    friend class TransformWatch;
    void touch() {
        ++version_;
        if (watches_.below) reportMoved();
    }
    // The owner has a new parent: the subtree's watches now count on the new chain.
    void parentChanged(Transform* oldParent);
    // Tells the watchers of this transform and of every watched descendant.
    void reportMoved();
    const Transform* parentTransform() const;
    Transform* parentTransform();

    GameObject* owner_;
    Vec3 localPosition_{0.0f};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1.0f};
    std::uint64_t version_ = 0;
    struct Watches {
        TransformWatch* head = nullptr;  // on this transform
        std::uint32_t below = 0;         // on this transform and its descendants
        Watches() = default;
        // A copy starts unwatched: the watches belong to the original.
        Watches(const Watches&) {}
        Watches& operator=(const Watches&) { return *this; }
    } watches_;
};

}
