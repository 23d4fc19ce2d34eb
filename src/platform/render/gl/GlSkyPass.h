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
    const std::string& error() const { return program_.error(); }

private:
    GlProgram program_;
    unsigned vao_ = 0;
    int uInverse_ = -1, uTop_ = -1, uHorizon_ = -1, uGround_ = -1, uExposure_ = -1, uEye_ = -1, uFogColor_ = -1,
        uFog_ = -1;
};

}
