#pragma once
// Draws the UI items over the frame in list order, in screen pixels. Batches with a radial fill
// draw with a program of their own, so the rest pays nothing for its cut.
#include <string>

#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GlResources.h"
#include "platform/render/RenderList.h"
#include "platform/render/RenderStats.h"
#include "platform/render/UiGeometry.h"

namespace trelm {

class GlUiPass {
public:
    // Needs a current GL context; check error() afterwards.
    GlUiPass();
    ~GlUiPass();
    GlUiPass(const GlUiPass&) = delete;
    GlUiPass& operator=(const GlUiPass&) = delete;

    // Draws the list's UI on a width x height screen; uploads the font atlas the first time text shows.
    void draw(const RenderList& list, GlResources& resources, int width, int height, RenderStats& stats);
    // Why the shader failed to build, empty when fine.
    const std::string& error() const { return program_.error().empty() ? radial_.error() : program_.error(); }

private:
    GlProgram program_;
    GlProgram radial_;  // the same with the radial fill's cut
    unsigned vao_ = 0, vbo_ = 0;
    int uScreen_ = -1, uRadialScreen_ = -1;
    TextureId fontTexture_;
    bool fontTried_ = false;
    UiGeometry geometry_;
};

}
