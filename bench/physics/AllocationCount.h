#pragma once
// Every allocation through operator new in this program is counted, so a benchmark can say how
// many one step of it made.
#include <atomic>

namespace trelm {

extern std::atomic<long> gAllocations;

}
