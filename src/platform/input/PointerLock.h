#pragma once
// The pointer lock (engine.service<PointerLock>()): whether the mouse pointer is held at the
// centre of the view and hidden, as a mouse-look control wants, or free and shown. Code asks; the
// window honours the request each frame (relative mouse mode), and headless runs only keep it.
//
// The game decides when a lock is allowed at all (not in menus, say): it sets a gate, and code
// that locks asks the gate first.
#include <functional>
#include <utility>

namespace trelm {

class Engine;

class PointerLock {
public:
    explicit PointerLock(Engine&) {}

    // Holds the pointer at the centre and hides it (true), or releases and shows it (false).
    void setLocked(bool on) { locked_ = on; }
    // Whether the pointer is held and hidden.
    bool locked() const { return locked_; }
    // Whether the pointer is shown: exactly when it is not held.
    bool visible() const { return !locked_; }

    // What the game says about locking now; without a gate a lock is never allowed.
    void setGate(std::function<bool()> gate) { gate_ = std::move(gate); }
    // Whether the game allows a lock at this moment.
    bool allowed() const { return gate_ && gate_(); }

private:
    std::function<bool()> gate_;
    bool locked_ = false;
};

}
