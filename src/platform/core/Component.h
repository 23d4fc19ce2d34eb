#pragma once
// Something attached to a scene object: engine parts (colliders, renderers, UI elements) and
// behaviour scripts alike. The object owns it; everything else holds Ref<> handles.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"

namespace trelm {

class Engine;
class GameObject;
class Log;

class Component {
public:
    virtual ~Component() = default;

    // The object this is attached to.
    GameObject& gameObject() const { return *owner_; }
    // The engine that runs the object.
    Engine& engine() const;
    // Whether the component itself is switched on.
    bool enabled() const { return enabled_; }
    // Switches the component on or off; calls enable/disable when the object is active.
    void setEnabled(bool on);
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;
    // Name of the object it is attached to.
    const std::string& name() const;
    // The engine's log (shorthand for engine().log()).
    Log& log() const;
    // Attach order within the engine: a stable order for things listed by creation.
    std::uint64_t sequence() const { return sequence_; }

    // What the type declares: its name, operations and fields (what a clone copies).
    virtual const TypeInfo& typeInfo() const = 0;

    // Lifecycle, in this order per component. wake: once, when the object is first active.
    virtual void awake() {}
    // Every time the component becomes enabled-and-active.
    virtual void onEnable() {}
    // Every time it stops being enabled-and-active (also before destroy).
    virtual void onDisable() {}
    // Once, when the object is removed (only if it woke).
    virtual void onDestroy() {}

    const Lifetime& lifetime() const { return life_; }
    bool awoken() const { return awoken_; }

    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

protected:
    // Clones are made from the declaration (see Declare.h), never by copying a component.
    Component() = default;

private:
    friend class Engine;
    friend class GameObject;
    friend class Lifecycle;
    GameObject* owner_ = nullptr;
    Lifetime life_;
    std::uint64_t sequence_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool inEnabledState_ = false;  // onEnable ran without a matching onDisable
    bool started_ = false;
    bool removed_ = false;
    bool ownerDestroyed_ = false;  // the owner's destroyed(), kept here so per-frame passes need not load the object
};

}
