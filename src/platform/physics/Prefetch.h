#pragma once
// A hint to start loading memory a loop will read a few rounds later (internal to physics).
// After a step, most per-body and per-manifold data has left the cache, and waiting for it one
// line at a time is most of what walking it costs. A wrong address only wastes the hint.
namespace trelm {

inline void prefetch(const void* p) { __builtin_prefetch(p); }

// The first `lines` cache lines from `p`.
inline void prefetchLines(const void* p, int lines) {
    for (int i = 0; i < lines; ++i) __builtin_prefetch(static_cast<const char*>(p) + 64 * i);
}

}
