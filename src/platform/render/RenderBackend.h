#pragma once
// Where frames go: the OpenGL renderer (window or offscreen) or nowhere (headless).
#include <string>

#include "platform/core/Log.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"
#include "platform/render/RenderList.h"
#include "platform/render/RenderStats.h"

namespace trelm {

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    // Whether frames are drawn at all; when not, the scene is not even gathered.
    virtual bool draws() const = 0;
    // Size of the picture in pixels.
    virtual int width() const = 0;
    virtual int height() const = 0;
    // The backend's handle of a mesh, uploading it on first use.
    virtual MeshId mesh(const Mesh& mesh) = 0;
    // The backend's handle of a texture, uploading it on first use and after each change.
    virtual TextureId texture(const Texture& texture) = 0;
    // Draws one frame.
    virtual void present(const RenderList& list) = 0;
    // Writes the last frame as a PNG; false (with `error`) when it cannot.
    virtual bool screenshot(const std::string& path, std::string& error) = 0;
    virtual const RenderStats& stats() const = 0;
    // Where its warnings and errors go (the renderer hands it the engine's log).
    virtual void setLog(LogTarget log) { (void)log; }
    // Draws at `width` x `height` from the next frame on; false when this backend cannot (a window
    // follows its own size).
    virtual bool resize(int width, int height) {
        (void)width;
        (void)height;
        return false;
    }
    // Frees what can be made again from the scene's own data (uploads, buffers, kept maps); the
    // next frame rebuilds what it needs. For a phone short of memory.
    virtual void releaseCaches() {}
};

// Headless: draws nothing, costs nothing.
class NullBackend : public RenderBackend {
public:
    bool draws() const override { return false; }
    int width() const override { return width_; }
    int height() const override { return height_; }
    MeshId mesh(const Mesh&) override { return {}; }
    TextureId texture(const Texture&) override { return {}; }
    void present(const RenderList&) override {}
    bool screenshot(const std::string&, std::string& error) override {
        error = "nothing is drawn in headless mode";
        return false;
    }
    const RenderStats& stats() const override { return stats_; }
    // The size the UI lays out for; nothing is drawn at it.
    bool resize(int width, int height) override {
        width_ = width;
        height_ = height;
        return true;
    }

private:
    RenderStats stats_;
    int width_ = 1280, height_ = 720;
};

}
