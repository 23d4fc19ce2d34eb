#pragma once
// Frames drawn with OpenGL, into an SDL window's context or an offscreen EGL context. Uploads
// mesh and texture assets on first use (textures again when they change).
#include <functional>
#include <memory>
#include <unordered_map>

#include "platform/render/ReleasedAssets.h"
#include "platform/render/RenderBackend.h"

namespace trelm {

class GlRenderer;
class OffscreenContext;

class GlBackend : public RenderBackend {
public:
    // Offscreen: owns the EGL context; nullptr with `error` when it cannot be made here.
    static std::unique_ptr<GlBackend> offscreen(int width, int height, std::string& error);
    // Window: draws into the current context's default framebuffer; `swap` shows each frame and
    // `size` reports the drawable size in pixels.
    static std::unique_ptr<GlBackend> window(std::function<void()> swap, std::function<void(int&, int&)> size,
                                             std::string& error);
    ~GlBackend() override;

    bool draws() const override { return true; }
    int width() const override { return width_; }
    int height() const override { return height_; }
    MeshId mesh(const Mesh& mesh) override;
    TextureId texture(const Texture& texture) override;
    void present(const RenderList& list) override;
    bool screenshot(const std::string& path, std::string& error) override;
    const RenderStats& stats() const override;
    void setLog(LogTarget log) override;
    // Offscreen only: the framebuffer takes the new size at the next frame.
    bool resize(int width, int height) override;
    void releaseCaches() override;
    // Waits until the GPU has finished every frame handed to it (for timing).
    void finish();
    // The last frame's pixels, RGBA8, rows top-down.
    std::vector<std::uint8_t> pixels() const;
    // The GL renderer underneath, for what only it knows (how edges are smoothed here).
    GlRenderer& renderer() { return *gl_; }
    // Meshes and textures uploaded and not yet freed.
    std::size_t uploadedMeshes() const { return meshes_.size(); }
    std::size_t uploadedTextures() const { return textures_.size(); }

private:
    GlBackend() = default;
    // Frees the uploads of assets that are gone.
    void freeReleased();
    struct TextureEntry {
        TextureId id;
        std::uint64_t version;
    };
    std::unique_ptr<OffscreenContext> context_;
    std::unique_ptr<GlRenderer> gl_;
    std::function<void()> swap_;
    std::function<void(int&, int&)> size_;
    std::unordered_map<std::uint64_t, MeshId> meshes_;
    std::unordered_map<std::uint64_t, TextureEntry> textures_;
    ReleasedAssets released_;
    std::vector<std::uint64_t> releasedMeshes_, releasedTextures_;
    RenderList last_;
    bool hasLast_ = false;
    int width_ = 0, height_ = 0;
};

}
