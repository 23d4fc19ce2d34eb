#pragma once
// Draws RenderLists with OpenGL: the sun's shadow map, opaque meshes (instanced), sky, blended
// meshes, sprites, the edges smoothed, then UI. It works on whatever context is current: an SDL
// window's (default framebuffer) or an OffscreenContext's framebuffer. Destroy it before its context.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/geometry/MeshData.h"
#include "platform/render/RenderList.h"
#include "platform/render/RenderStats.h"
#include "platform/render/TextureData.h"

namespace trelm {

class GlResources;
class GlMeshPass;
class GlSceneTarget;
class GlShadowPass;
class GlSkyPass;
class GlSpritePass;
class GlUiPass;
class OffscreenContext;

// A version of OpenGL or OpenGL ES.
struct GlVersion {
    bool es = false;
    int major = 0, minor = 0;
};

class GlRenderer {
public:
    // The context the shaders are written for in this build: desktop 3.3 core, or ES 3.0.
    static GlVersion contextVersion();
    // Samples per pixel asked of a multisampled window or scene buffer: what every ES 3.0 device offers.
    static constexpr int multisamples = 4;
    // Whether the current context rasterises in software, where every sample costs shading time
    // and the post pass is far cheaper than multisampling.
    static bool softwareRasteriser();

    // Draws into the current context's default framebuffer, of this size until render() says otherwise.
    GlRenderer(int width, int height);
    // Draws into the offscreen context's framebuffer, resizing it to each frame's size, and
    // presents each frame there (see OffscreenContext::present).
    explicit GlRenderer(OffscreenContext& target);
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Whether the context is GL 3.3 (or ES 3.0) and every shader built.
    bool ready() const { return error_.empty(); }
    // Why the renderer is not ready, empty when it is.
    const std::string& error() const { return error_; }
    // Where its warnings and errors go from now on (stderr until it is told).
    void setLog(LogTarget log) { log_ = log; }

    // Uploads a mesh; an invalid id for an empty or broken one.
    MeshId upload(const MeshData& mesh);
    // Frees a mesh; instances naming it are skipped.
    void release(MeshId mesh);
    // Uploads RGBA8 pixels; an invalid id for bad data.
    TextureId uploadTexture(const TextureData& data, TextureSampling sampling = {});
    // Replaces a texture's pixels; false for an unknown id or bad data.
    bool updateTexture(TextureId id, const TextureData& data, TextureSampling sampling = {});
    // Frees a texture; materials naming it sample white.
    void releaseTexture(TextureId id);

    // How a frame that asks for smooth edges gets them when its target is not multisampled
    // already: Multisample (resolved before anything reads the frame) or PostProcess. It starts as
    // what this machine affords: the post pass on a software rasteriser, else multisampling.
    void setAntialiasingMethod(Antialiasing method) { method_ = method; }
    Antialiasing antialiasingMethod() const { return method_; }
    // Samples per pixel of the target itself (more than 1: a multisampled window).
    int targetSamples() const { return targetSamples_; }

    // Draws one frame at width x height pixels.
    void render(const RenderList& list, int width, int height);
    // Draws one frame at the last size.
    void render(const RenderList& list) { render(list, width_, height_); }
    // Costs of the last frame.
    const RenderStats& stats() const { return stats_; }
    // Times each pass apart in stats().passMs, waiting for the GPU after each one (for profiling).
    void setTimePasses(bool on) { timePasses_ = on; }
    // Frees the scene buffers and the shadow maps; the next frame makes them again.
    void releaseCaches();
    // Size of the last frame (or the construction size before any).
    int width() const { return width_; }
    int height() const { return height_; }

    // The last frame's pixels, RGBA8, rows top-down; waits for the GPU to finish.
    std::vector<std::uint8_t> readPixels() const;
    // Writes the last frame as a PNG; false (and a logged error) when it cannot be written.
    bool writePng(const std::string& path) const;

private:
    void init();
    // The framebuffer frames end up in: the offscreen one, or the window's.
    unsigned target() const;

    LogTarget log_;  // before the passes, which write to it
    OffscreenContext* offscreen_ = nullptr;
    int width_ = 0, height_ = 0;
    int targetSamples_ = 1;
    Antialiasing method_ = Antialiasing::Multisample;
    bool timePasses_ = false;
    std::string error_;
    RenderStats stats_;
    std::unique_ptr<GlResources> resources_;
    std::unique_ptr<GlShadowPass> shadow_;
    std::unique_ptr<GlMeshPass> meshes_;
    std::unique_ptr<GlSceneTarget> scene_;
    std::unique_ptr<GlSkyPass> sky_;
    std::unique_ptr<GlSpritePass> sprites_;
    std::unique_ptr<GlUiPass> ui_;
};

}
