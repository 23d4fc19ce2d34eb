/*
 * Keeps a stack of open timings and books each finished one to its bucket, less the time spent in
 * timings nested inside it. Bucket indices stay valid across a reset, which clears the figures but
 * removes nothing.
 */
#include "platform/core/FrameProfiler.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace trelm {
namespace {

std::string readableName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && d ? d.get() : type.name();
    if (name.rfind("trelm::", 0) == 0) name.erase(0, 7);
    return name;
}

}

// Groups are matched by address, not text, so equal strings at different addresses make separate
// buckets.
std::size_t FrameProfiler::bucket(const void* key, const char* group, const std::string& name) {
    const auto [it, made] = index_.try_emplace(Key{key, group}, buckets_.size());
    if (made) buckets_.push_back({group, name, 0.0, 0});
    return it->second;
}

std::size_t FrameProfiler::bucket(const void* key, const char* group, const std::type_info& type) {
    if (const auto it = index_.find(Key{key, group}); it != index_.end()) return it->second;
    return bucket(key, group, readableName(type));
}

void FrameProfiler::enter(std::size_t bucket) { open_.push_back({bucket, Clock::now(), 0.0}); }

void FrameProfiler::leave() {
    const Open o = open_.back();
    open_.pop_back();
    const double spent = std::chrono::duration<double>(Clock::now() - o.start).count();
    Bucket& b = buckets_[o.bucket];
    // A 5 ms timing around a 2 ms one books 3 ms here, then adds its full 5 ms to its parent's
    // inner time.
    b.seconds += spent - o.inner;
    ++b.calls;
    if (!open_.empty()) open_.back().inner += spent;
}

void FrameProfiler::reset() {
    for (Bucket& b : buckets_) {
        b.seconds = 0;
        b.calls = 0;
    }
}

}
