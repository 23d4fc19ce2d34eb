#pragma once
// What the last frame cost, for the debug overlay and the benchmarks.
#include <cstdint>

namespace trelm {

// How a frame's edges were smoothed.
enum class Antialiasing { None, Multisample, PostProcess };

struct RenderStats {
    std::uint32_t drawCalls = 0;  // every draw, the shadow map's included
    std::uint64_t triangles = 0;
    std::uint32_t meshInstances = 0;
    std::uint32_t sprites = 0;
    std::uint32_t uiItems = 0;
    std::uint32_t shadowDrawCalls = 0;  // draws into the shadow map; 0 when no shadow pass ran
    std::uint32_t shadowCasters = 0;    // instances drawn into it
    Antialiasing antialiasing = Antialiasing::None;
    int samples = 1;  // per pixel, when multisampled
    double cpuFrameMs = 0.0;  // time spent inside render(), GPU work not waited for
    // Size of the 3D view drawn, before it was scaled up to the target.
    int sceneWidth = 0, sceneHeight = 0;
    // Each pass's time, measured only when the renderer is asked to time its passes (it then waits
    // for the GPU after each one, which costs the overlap a frame would otherwise have).
    enum Pass { Shadow, Opaque, Sky, Blended, Sprites, Smoothing, Ui, PassCount };
    double passMs[PassCount] = {};
};

}
