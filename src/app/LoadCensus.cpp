/*
 * Counts what the engine holds and checks a later run's load against the census the first run
 * stored for the same key.
 */
#include "app/LoadCensus.h"

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"

namespace trelm {

Census Census::of(Engine& engine) {
    Census c;
    engine.forEachObject([&](GameObject&) { ++c.objects; });
    c.routines = engine.routineCount();
    c.calls = engine.pendingCallCount();
    c.voices = engine.service<Audio>().mixer().playingCount();
    return c;
}

std::string Census::describe() const {
    return std::to_string(objects) + " objects, " + std::to_string(routines) + " routines, " + std::to_string(calls) +
           " pending calls, " + std::to_string(voices) + " voices";
}

LoadWatch::Verdict LoadWatch::note(int run, Key key, const Census& now) {
    if (run <= 1) {
        // emplace leaves an existing entry alone, so if run 1 loads a key twice, the first census
        // stays the baseline.
        baseline_.emplace(key, now);
        return Verdict::Baseline;
    }
    const auto at = baseline_.find(key);
    if (at == baseline_.end()) return Verdict::Unknown;
    ++checked_;
    const Census& first = at->second;
    if (first == now) return Verdict::Same;
    ++differing_;
    const bool grew = now.objects > first.objects || now.routines > first.routines || now.calls > first.calls ||
                      now.voices > first.voices;
    if (!grew) return Verdict::Fewer;
    int& last = grewIn_[key];
    // Growth in run 3 and again in run 4 finds last == 3 and is a Leak; growth next in run 6 is
    // MoreOnce. A new key starts at 0, so run 2 is MoreOnce.
    const bool again = last == run - 1;
    last = run;
    return again ? Verdict::Leak : Verdict::MoreOnce;
}

const Census* LoadWatch::baseline(Key key) const {
    const auto at = baseline_.find(key);
    return at == baseline_.end() ? nullptr : &at->second;
}

}
