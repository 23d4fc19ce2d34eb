#pragma once
// The sun's shadow map: casters drawn depth-only, instanced, into a depth texture from the light's
// fitted view (see ShadowFit). The mesh pass then compares against it with filtered lookups.
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/render/gl/GlMesh.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GlResources.h"
#include "platform/render/RenderList.h"
#include "platform/render/RenderStats.h"
#include "platform/render/ShadowBatcher.h"
#include "platform/render/ShadowFit.h"

namespace trelm {

// What the mesh pass needs to receive the shadow.
struct GlShadowInput {
    unsigned texture = 0;
    glm::mat4 matrix{1.0f};  // world to map: xy in 0..1, z the depth to compare
    glm::vec4 params{0.0f};  // tap offset in map units, depth bias, fade start, 1 / fade length
    float normalOffset = 0;  // world metres the lookup moves off the surface
};

class GlShadowPass {
public:
    // Needs a current GL context; check error() afterwards. The map is made on first use.
    GlShadowPass();
    ~GlShadowPass();
    GlShadowPass(const GlShadowPass&) = delete;
    GlShadowPass& operator=(const GlShadowPass&) = delete;

    // Draws the list's casters into the map; false (and nothing drawn) when the list has shadows
    // off or the map cannot be made. Leaves its framebuffer bound.
    bool draw(const RenderList& list, const GlResources& resources, RenderStats& stats);
    // The map and how to look it up, valid after a draw that returned true.
    const GlShadowInput& input() const { return input_; }
    // Why the shader failed to build, empty when fine.
    const std::string& error() const { return program_.error(); }

private:
    bool allocate(int size);

    GlProgram program_;
    int uLightViewProjection_ = -1;
    unsigned fbo_ = 0, depth_ = 0, buffer_ = 0;
    int size_ = 0;
    bool failed_ = false;  // the map could not be made at size_
    ShadowBatcher batcher_;
    std::vector<GlInstance> instances_;
    GlShadowInput input_;
};

}
