#pragma once
// The routines of the scripts: started at once up to their first wait, resumed when their wait
// is over, ended with their object.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace trelm {

class Engine;
class GameObject;
class ScriptBase;

class RoutineRunner {
public:
    explicit RoutineRunner(Engine& engine) : engine_(engine) {}
    ~RoutineRunner() { clear(); }
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    // Runs the routine's first step now; it belongs to `owner` from then on.
    void start(ScriptBase& owner, Routine routine);
    // Resumes the routines whose wait of this kind is over (seconds and next-frame waits share
    // one pass; end-of-frame waits have their own).
    void resume(RoutineWait pass);
    // Ends every routine of `owner`; one that is running right now ends at its next wait.
    void stop(const ScriptBase& owner);
    // Ends every routine of the scripts on `object`.
    void stopOn(const GameObject& object);
    // Ends them all.
    void clear();
    // Routines started and not yet ended.
    std::size_t count() const { return routines_.size(); }

private:
    struct Running {
        Routine::Handle handle;
        const ScriptBase* owner;
        Ref<ScriptBase> ownerRef;
        double due = 0;
        std::uint64_t suspendedFrame = 0;
        bool finished = false;
        bool running = false;
    };
    void step(Running& r);
    void end(Running& r);

    Engine& engine_;
    std::vector<std::unique_ptr<Running>> routines_;
};

}
