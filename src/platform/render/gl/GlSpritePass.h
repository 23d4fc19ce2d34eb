#pragma once
// Sprites (camera-facing or lying in their own plane) and particles: expanded to quads on the CPU, sorted back to front, and
// drawn in one draw per run of sprites sharing a texture and blend.
#include <string>
#include <vector>

#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GlResources.h"
#include "platform/render/RenderList.h"
#include "platform/render/RenderStats.h"

namespace trelm {

class GlSpritePass {
public:
    // Needs a current GL context; check error() afterwards.
    GlSpritePass();
    ~GlSpritePass();
    GlSpritePass(const GlSpritePass&) = delete;
    GlSpritePass& operator=(const GlSpritePass&) = delete;

    // Draws the list's sprites over the opaque scene, depth tested but not depth written.
    void draw(const RenderList& list, const GlResources& resources, RenderStats& stats);
    // Why the shader failed to build, empty when fine.
    const std::string& error() const { return program_.error(); }

private:
    struct Vertex {
        float x, y, z, u, v, r, g, b, a;
    };
    GlProgram program_;
    unsigned vao_ = 0, vbo_ = 0;
    int uViewProjection_ = -1;
    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> order_;
    std::vector<float> depth_;
};

}
