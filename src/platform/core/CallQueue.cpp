/*
 * Keeps calls in a heap and runs those that are due through ScriptBase::call(). Each is popped
 * before it runs, and its target is looked up only then, so a script that has gone in the meantime
 * is passed over.
 */
#include "platform/core/CallQueue.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/GameObject.h"
#include "platform/core/ScriptBase.h"

namespace trelm {
namespace {

// Calls served per pass before the rest wait: catches an endless chain with a logged error.
constexpr int kMaxCallsPerPass = 10000;

// The standard heap functions put the greatest element in front, so the later call counts as
// greater; at equal due times the lower seq comes out first.
struct Later {
    template <class P>
    bool operator()(const P& a, const P& b) const {
        return a.due != b.due ? a.due > b.due : a.seq > b.seq;
    }
};

}

void CallQueue::schedule(ScriptBase& target, std::string op, double due, Arg arg) {
    heap_.push_back({due, seq_++, Ref<ScriptBase>(target), std::move(op), std::move(arg)});
    std::push_heap(heap_.begin(), heap_.end(), Later{});
}

void CallQueue::runDue(double now) {
    const std::uint64_t seqLimit = seq_;
    int served = 0;
    while (!heap_.empty()) {
        const Pending& top = heap_.front();
        if (top.due > now + kTimeEps || top.seq >= seqLimit) break;
        // The check comes before the pop, so the call that hits the limit stays queued.
        if (++served > kMaxCallsPerPass) {
            log_.error("more than " + std::to_string(kMaxCallsPerPass) +
                       " calls by name due in one frame; the rest wait for the next frame");
            break;
        }
        // Off the queue before it runs, so the call may queue more.
        std::pop_heap(heap_.begin(), heap_.end(), Later{});
        Pending call = std::move(heap_.back());
        heap_.pop_back();
        ScriptBase* s = call.target.get();
        if (s && !s->gameObject().destroyed()) s->call(call.op, call.arg);
    }
}

void CallQueue::prune() {
    std::erase_if(heap_, [](const Pending& c) { return !c.target; });
    // Erasing from the middle breaks the heap order, which runDue() relies on.
    std::make_heap(heap_.begin(), heap_.end(), Later{});
}

}
