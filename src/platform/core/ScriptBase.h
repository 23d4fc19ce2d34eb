#pragma once
// A behaviour script: a component with per-frame callbacks, calls by name and routines.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Arg.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace trelm {

class Collider;
struct Collision;
class Time;
class Random;

// Which optional callbacks a script type overrides, so the engine only calls those.
enum ScriptCallback : std::uint32_t {
    kFixedUpdate = 1u << 0,
    kUpdate = 1u << 1,
    kLateUpdate = 1u << 2,
    kOnGUI = 1u << 3,
    kPointerDown = 1u << 4,
    kPointerUp = 1u << 5,
    kPointerClick = 1u << 6,
    kDrag = 1u << 7,
    kPhysicsEvents = 1u << 8,  // any of the trigger and contact callbacks
};

class ScriptBase : public Component {
public:
    // Once, before the first fixed step or per-frame call, after wake and enable.
    virtual void start() {}
    // Each physics step (50 per second of scaled time), in creation order, before the physics.
    virtual void fixedUpdate() {}
    // Once per frame, in creation order.
    virtual void update() {}
    // Once per frame after every update, calls by name, routines and tweens.
    virtual void lateUpdate() {}
    // Immediate-mode drawing, once per drawn frame.
    virtual void onGUI() {}
    // A trigger volume of this object or of `other` began to overlap the other side.
    virtual void onTriggerEnter(Collider& other) { (void)other; }
    // Every physics step while they overlap.
    virtual void onTriggerStay(Collider& other) { (void)other; }
    // They stopped overlapping, or one side was switched off or removed.
    virtual void onTriggerExit(Collider& other) { (void)other; }
    // A solid contact with another body began.
    virtual void onCollisionEnter(const Collision& collision) { (void)collision; }
    // Pointer events delivered by the UI toolkit to the topmost element that handles them.
    virtual void onPointerDown(const PointerEventData& e) { (void)e; }
    virtual void onPointerUp(const PointerEventData& e) { (void)e; }
    virtual void onPointerClick(const PointerEventData& e) { (void)e; }
    virtual void onDrag(const PointerEventData& e) { (void)e; }

    // Bit set of the optional callbacks this script's type overrides.
    virtual std::uint32_t callbacks() const = 0;

    // Calls a declared operation by name now; an unknown name or wrong argument logs an error.
    bool call(std::string_view op, const Arg& arg = {});
    // Calls a declared operation by name after `delay` seconds of scaled time. The call still runs
    // if the object is deactivated meanwhile and is dropped if the object is destroyed.
    void invoke(std::string op, double delay, Arg arg = {});
    // Starts a routine owned by this script; its first step runs at once. It ends when the
    // object is deactivated or destroyed.
    void startRoutine(Routine routine);
    // Ends every routine of this script.
    void stopAllRoutines();

protected:
    ScriptBase() = default;

    // Shorthands for what most scripts reach for.
    const Time& time() const;
    Random& random() const;
};

}
