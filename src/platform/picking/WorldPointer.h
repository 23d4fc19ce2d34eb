#pragma once
// Presses that no UI element took go on into the world: a ray from the active camera through the
// pointer, and the scripts of the first collider it meets (or of the first object up that
// collider's parent chain that takes pointer-down events) get onPointerDown. The UI always has
// its chance first, so a button over a target keeps its press.
//
// Phase 1, at the Ui place after the UI service (it joins after it), so scripts see the press in
// this frame's per-frame calls. Needs the UI, renderer and physics services.
#include <optional>

#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"
#include "platform/physics/RaycastHit.h"
#include "platform/ui/PointerRouter.h"

namespace trelm {

class Camera;

// A ray in world space.
struct WorldRay {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
};

// The ray through `point` (pixels from the top left of a `screen`-sized view) of a camera at
// `position` with `rotation` (forward +Z, +X right) and a vertical field of view in degrees.
WorldRay rayThroughScreenPoint(Vec3 position, Quat rotation, float fovYDegrees, Vec2 screen, Vec2 point);

class WorldPointer : public EngineSystem {
public:
    explicit WorldPointer(Engine& engine);
    SystemPlace place() const override { return SystemPlace::Ui; }
    void readInput(Engine& engine) override;

    // Casts the ray under `point` and delivers a press to what it meets; returns that object, or
    // nullptr when no camera draws, nothing was hit or nothing there takes presses.
    GameObject* pressAt(Vec2 point, int pointer);
    // How far a press reaches into the world, metres.
    float reachMetres = 1000.0f;

private:
    Engine& engine_;
    PointerRouter router_;
};

}
