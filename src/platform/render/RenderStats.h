#pragma once
// What the last frame cost, for the debug overlay and the benchmarks.
#include <cstdint>

namespace trelm {

struct RenderStats {
    std::uint32_t drawCalls = 0;
    std::uint64_t triangles = 0;
    std::uint32_t meshInstances = 0;
    std::uint32_t sprites = 0;
    std::uint32_t uiItems = 0;
    double cpuFrameMs = 0.0;  // time spent inside render(), GPU work not waited for
};

}
