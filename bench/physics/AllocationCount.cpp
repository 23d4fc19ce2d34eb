/*
 * Counts heap allocations program-wide by replacing global new and delete over malloc and free.
 */
#include "AllocationCount.h"

#include <cstdlib>
#include <new>

namespace trelm {

std::atomic<long> gAllocations{0};

}

void* operator new(std::size_t n) {
    trelm::gAllocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would throw below, so a zero-size request takes one byte.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept { std::free(p); }

void operator delete(void* p, std::size_t) noexcept { std::free(p); }
