#pragma once
// What a scene holds just after it was loaded, and the watch over the same load from run to run:
// a later run's load is checked against the first run's, and one that holds more than it in two
// runs in a row is a leak (once is something still ringing out from the screen before).
#include <cstddef>
#include <map>
#include <string>
#include <utility>

namespace trelm {

class Engine;

struct Census {
    std::size_t objects = 0, routines = 0, calls = 0, voices = 0;
    bool operator==(const Census&) const = default;
    // Counts what `engine` holds now.
    static Census of(Engine& engine);
    std::string describe() const;
};

class LoadWatch {
public:
    enum class Verdict { Baseline, Same, Unknown, Fewer, MoreOnce, Leak };
    using Key = std::pair<int, int>;  // scene, level being played

    // Notes the load `key` of run `run` (from 1) holding `now`.
    Verdict note(int run, Key key, const Census& now);
    // The first run's census of `key`, or nullptr.
    const Census* baseline(Key key) const;
    long checked() const { return checked_; }
    long differing() const { return differing_; }

private:
    std::map<Key, Census> baseline_;
    std::map<Key, int> grewIn_;  // the last run in which that load held more
    long checked_ = 0, differing_ = 0;
};

}
