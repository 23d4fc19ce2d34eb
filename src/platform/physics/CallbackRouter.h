#pragma once
// Delivers trigger and collision callbacks to the scripts of one side of a pair (internal to
// physics): those on the collider's object and, when different, on its Rigidbody's object.
#include "platform/physics/Collision.h"

namespace trelm {

class Collider;
class Engine;
class GameObject;
class ScriptBase;
struct ScriptCache;

class CallbackRouter {
public:
    explicit CallbackRouter(Engine& engine) : engine_(engine) {}

    void triggerEnter(Collider& self, Collider& other);
    void triggerStay(Collider& self, Collider& other);
    void triggerExit(Collider& self, Collider& other);
    void collisionEnter(Collider& self, const Collision& collision);
    // The collider whose side is being told right now, or nullptr.
    Collider* currentSelf() const { return self_; }

private:
    template <class F>
    void deliver(Collider& self, const char* step, const F& call);
    template <class F>
    void callScripts(GameObject& o, ScriptCache* cache, const char* step, const F& call);
    template <class F>
    void timedCall(ScriptBase& s, const char* step, const F& call);

    Engine& engine_;
    Collider* self_ = nullptr;
};

}
