#pragma once
// How much the picture may cost: the settings panel writes it, the renderer reads it each frame.
// The defaults are the full picture; a low setting trades shadows, smooth edges, distant scenery
// and particles for frame rate.

namespace trelm {

struct RenderQuality {
    float drawDistanceScale = 1.0f;  // scales every mesh renderer's draw distance (small scenery too)
    bool shadows = true;             // sun shadows near the camera
    bool antialiasing = true;        // smoothed edges (multisampling, or a post pass where there is none)
    float particleAmount = 1.0f;     // scales how many particles every system emits
    // The 3D view is drawn at this fraction of the window's size in each direction and scaled up;
    // the UI is always drawn at full size. Pixels are the dearest work on a slow GPU.
    float renderScale = 1.0f;
    int shadowMapSize = 0;           // texels along the sun's shadow map; 0 keeps the scene's own

    friend bool operator==(const RenderQuality&, const RenderQuality&) = default;
};

}
