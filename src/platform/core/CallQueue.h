#pragma once
// Calls of declared operations by name, due at a time of scaled game time. Calls due together
// keep the order they were made in; a call whose object is destroyed (or already gone) is dropped.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Arg.h"
#include "platform/core/Ref.h"

namespace trelm {

class Log;
class ScriptBase;

class CallQueue {
public:
    explicit CallQueue(Log& log) : log_(log) {}

    // Queues `op` on `target`, due at `due` seconds of scaled time.
    void schedule(ScriptBase& target, std::string op, double due, Arg arg);
    // Runs the calls due by `now` that were queued before this pass; calls they queue wait for
    // the next pass, so an operation that re-queues itself with no delay cannot spin here.
    void runDue(double now);
    // Forgets calls whose script is gone.
    void prune();
    void clear() { heap_.clear(); }
    std::size_t size() const { return heap_.size(); }

private:
    struct Pending {
        double due;
        std::uint64_t seq;
        Ref<ScriptBase> target;
        std::string op;
        Arg arg;
    };
    Log& log_;
    std::vector<Pending> heap_;  // ordered by (due, seq), earliest on top
    std::uint64_t seq_ = 0;
};

}
