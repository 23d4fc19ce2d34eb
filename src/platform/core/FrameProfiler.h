#pragma once
// Where a frame's time goes. Given to the engine (Engine::setProfiler), it times each system's
// phase hooks, each script's callbacks by type and pass, and the engine's own passes (starts,
// calls by name, routines, removals), each net of the timed work inside it: a script's raycast
// counts as physics queries, not as the script. Without one the engine pays a pointer test per
// callback. Benchmarks and profiling runs read it; the game itself never does.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace trelm {

class FrameProfiler {
public:
    struct Bucket {
        std::string group;  // "system", "update", "fixed step", "engine", "physics queries", ...
        std::string name;   // the system's class, the script's type, the engine pass
        double seconds = 0;  // net of the buckets entered inside it
        std::uint64_t calls = 0;
    };

    // The bucket of (key, group), made on first use; `group` must outlive the profiler (a literal).
    std::size_t bucket(const void* key, const char* group, const std::string& name);
    // The same, named after a class (a system's): the name is worked out only once.
    std::size_t bucket(const void* key, const char* group, const std::type_info& type);
    // Starts timing a bucket; the matching leave() ends it. Entries nest.
    void enter(std::size_t bucket);
    void leave();
    // Every bucket so far, in the order they were made.
    const std::vector<Bucket>& buckets() const { return buckets_; }
    // Zeroes the times and counts, keeping the buckets.
    void reset();

    // Times a bucket for its lifetime; with a null profiler it does nothing.
    class Scope {
    public:
        Scope(FrameProfiler* p, std::size_t bucket) : p_(p) {
            if (p_) p_->enter(bucket);
        }
        ~Scope() {
            if (p_) p_->leave();
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        FrameProfiler* p_;
    };

private:
    using Clock = std::chrono::steady_clock;
    struct Key {
        const void* key;
        const char* group;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return std::hash<const void*>()(k.key) * 31u ^ std::hash<const void*>()(k.group);
        }
    };
    struct Open {
        std::size_t bucket;
        Clock::time_point start;
        double inner;  // seconds of the buckets entered inside this one
    };
    std::unordered_map<Key, std::size_t, KeyHash> index_;
    std::vector<Bucket> buckets_;
    std::vector<Open> open_;
};

}
