/*
 * Connects the engine's meshes, textures and frame lists to the OpenGL renderer, either in an
 * offscreen context it owns or in a window driven through callbacks. mesh() and texture()
 * translate asset ids into GPU handles, uploading on first use, and the frame list refers to those
 * handles. present() frees the uploads of dead assets, draws the list and keeps a copy that
 * screenshot() can draw again. Which of context_, swap_ and size_ is set decides how the modes
 * differ.
 */
#include "platform/render/gl/GlBackend.h"

#include "platform/render/gl/GlApi.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/render/gl/OffscreenContext.h"

namespace trelm {

// Returns nullptr with `error` set when the context or the renderer fails. In the latter case the
// locals unwind in reverse order, so the renderer is still destroyed before its context.
std::unique_ptr<GlBackend> GlBackend::offscreen(int width, int height, std::string& error) {
    auto context = OffscreenContext::create(width, height, error);
    if (!context) return nullptr;
    std::unique_ptr<GlBackend> b(new GlBackend());
    b->gl_ = std::make_unique<GlRenderer>(*context);
    if (!b->gl_->ready()) {
        error = b->gl_->error();
        return nullptr;
    }
    // Moving the pointer leaves the context object where it is, so the reference given to the
    // renderer stays good.
    b->context_ = std::move(context);
    b->width_ = width;
    b->height_ = height;
    return b;
}

// No context is created here, so the window's must already be current. `size` is called before the
// renderer is built because its constructor takes the dimensions.
std::unique_ptr<GlBackend> GlBackend::window(std::function<void()> swap, std::function<void(int&, int&)> size,
                                             std::string& error) {
    std::unique_ptr<GlBackend> b(new GlBackend());
    size(b->width_, b->height_);
    b->gl_ = std::make_unique<GlRenderer>(b->width_, b->height_);
    if (!b->gl_->ready()) {
        error = b->gl_->error();
        return nullptr;
    }
    b->swap_ = std::move(swap);
    b->size_ = std::move(size);
    return b;
}

void GlBackend::setLog(LogTarget log) { gl_->setLog(log); }

// Works offscreen only, since a window reports its own size in present(). The new size takes
// effect with the next frame drawn.
bool GlBackend::resize(int width, int height) {
    if (!context_ || width <= 0 || height <= 0) return false;
    width_ = width;
    height_ = height;
    return true;
}

// The renderer goes before its context.
GlBackend::~GlBackend() {
    gl_.reset();
    context_.reset();
}

// Uploads once per mesh id; later calls return the same handle without looking at the data again.
MeshId GlBackend::mesh(const Mesh& mesh) {
    auto it = meshes_.find(mesh.id());
    if (it != meshes_.end()) return it->second;
    const MeshId id = gl_->upload(mesh.data());
    meshes_.emplace(mesh.id(), id);
    return id;
}

TextureId GlBackend::texture(const Texture& texture) {
    auto it = textures_.find(texture.id());
    if (it == textures_.end()) {
        const TextureId id = gl_->uploadTexture(texture.data(), texture.sampling());
        textures_.emplace(texture.id(), TextureEntry{id, texture.version()});
        return id;
    }
    // The update keeps the handle, so it stays the same for every user of the texture. Several
    // setData() calls between two uses cost a single upload.
    if (it->second.version != texture.version()) {
        gl_->updateTexture(it->second.id, texture.data(), texture.sampling());
        it->second.version = texture.version();
    }
    return it->second.id;
}

// Released ids that this backend never uploaded are not in the maps and are passed over.
void GlBackend::freeReleased() {
    released_.take(releasedMeshes_, releasedTextures_);
    for (const std::uint64_t asset : releasedMeshes_)
        if (const auto it = meshes_.find(asset); it != meshes_.end()) {
            gl_->release(it->second);
            meshes_.erase(it);
        }
    for (const std::uint64_t asset : releasedTextures_)
        if (const auto it = textures_.find(asset); it != textures_.end()) {
            gl_->releaseTexture(it->second.id);
            textures_.erase(it);
        }
}

void GlBackend::present(const RenderList& list) {
    // Before the frame, not during it: every id in `list` was handed out for an asset alive when
    // the list was gathered, and one that died since only draws nothing.
    freeReleased();
    if (size_) size_(width_, height_);
    gl_->render(list, width_, height_);
    // The copy lets a window screenshot redraw the frame after the caller's list has changed or
    // gone.
    last_ = list;
    hasLast_ = true;
    if (swap_) swap_();
}

bool GlBackend::screenshot(const std::string& path, std::string& error) {
    if (!hasLast_) {
        error = "no frame has been drawn yet";
        return false;
    }
    // A window's back buffer is undefined after the swap, so draw the last frame again first.
    if (swap_) gl_->render(last_, width_, height_);
    // Offscreen there is no swap, so the picture from the last present() is written as it stands.
    if (!gl_->writePng(path)) {
        error = "could not write " + path;
        return false;
    }
    return true;
}

// Both maps must be emptied along with the GPU objects, or mesh() and texture() would go on
// returning freed handles. Until the next present(), screenshot() reports that there is no frame.
void GlBackend::releaseCaches() {
    // Meshes and textures upload again from the scene's own copies on their next use.
    for (const auto& [key, id] : meshes_) gl_->release(id);
    for (const auto& [key, entry] : textures_) gl_->releaseTexture(entry.id);
    meshes_.clear();
    textures_.clear();
    gl_->releaseCaches();
    // The kept frame names what was just freed.
    hasLast_ = false;
}

const RenderStats& GlBackend::stats() const { return gl_->stats(); }

// Blocks until the GPU has completed all commands issued so far.
void GlBackend::finish() { glFinish(); }

std::vector<std::uint8_t> GlBackend::pixels() const { return gl_->readPixels(); }

}
