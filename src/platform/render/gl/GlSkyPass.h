#pragma once
// Draws the gradient sky after opaque geometry, at the far plane, so only uncovered pixels shade it;
// below the horizon that is the far ground, fogged as the meshes are.
#include <string>

#include "platform/render/gl/GlProgram.h"
#include "platform/render/RenderList.h"
#include "platform/render/RenderStats.h"

namespace trelm {

class GlSkyPass {
public:
    // Needs a current GL context; check error() afterwards.
    GlSkyPass();
    ~GlSkyPass();
    GlSkyPass(const GlSkyPass&) = delete;
    GlSkyPass& operator=(const GlSkyPass&) = delete;

    // Draws the sky if the list enables it.
    void draw(const RenderList& list, RenderStats& stats);
    // Why the shader failed to build, empty when fine.
    const std::string& error() const { return error_; }

private:
    // One program per fog mode: every uncovered pixel runs it, so none pays for a mode not in use.
    struct Variant {
        GlProgram program;
        int uInverse = -1, uTop = -1, uHorizon = -1, uGround = -1, uExposure = -1, uEye = -1, uFogColor = -1, uFog = -1;
    };
    Variant variants_[3];  // by FogMode
    std::string error_;
    unsigned vao_ = 0;
};

}
