#pragma once
// The lifecycle of components and the per-frame lists of scripts: wake, enable and disable as
// objects switch on and off, starts before the first per-frame call, and the fixed-step,
// per-frame, late and immediate-mode passes. Objects made inside a batch wake together when the
// batch ends, so a builder can wire fields before any script sees them.
#include <cstddef>
#include <vector>

namespace trelm {

class Component;
class Engine;
class GameObject;
class ScriptBase;

class Lifecycle {
public:
    explicit Lifecycle(Engine& engine) : engine_(engine) {}
    Lifecycle(const Lifecycle&) = delete;
    Lifecycle& operator=(const Lifecycle&) = delete;

    enum class Pass { Fixed, Update, Late, Gui };

    // A component was attached to a live object: it wakes now, or when the batch ends.
    void attached(Component& c);
    // The object's active-in-hierarchy state may have changed (its flag or its parent's).
    void refreshActive(GameObject& o, bool parentActive);
    // Enables or disables a component on an active object, calling its callbacks.
    void enable(Component& c);
    void disable(Component& c);

    // Starts the scripts enabled since the last pass.
    void runPendingStarts();
    // One pass over the scripts that take it, in creation order. Walks what existed when the
    // pass began (additions start next frame) and skips what was switched off or destroyed
    // during the pass.
    void run(Pass pass);

    // While a batch is open, attached components wait; the outermost end wakes them in order.
    void beginBatch() { ++batchDepth_; }
    void endBatch();
    bool batching() const { return batchDepth_ > 0; }

    // Forgets scripts and components that have been removed (before their objects are freed).
    void compact();

private:
    void activate(Component& c);
    template <class Call>
    void runEach(std::vector<ScriptBase*>& scripts, const char* step, Call call);

    Engine& engine_;
    std::vector<ScriptBase*> fixed_, update_, late_, gui_;
    std::vector<ScriptBase*> pendingStart_;
    int batchDepth_ = 0;
    std::vector<Component*> pendingWake_;
};

}
