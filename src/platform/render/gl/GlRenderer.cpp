#include "platform/render/gl/GlRenderer.h"

#include <fcntl.h>
#include <stb_image_write.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cmath>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/render/gl/GlApi.h"
#include "platform/render/gl/GlMeshPass.h"
#include "platform/render/gl/GlResources.h"
#include "platform/render/gl/GlSceneTarget.h"
#include "platform/render/gl/GlShadowPass.h"
#include "platform/render/gl/GlSkyPass.h"
#include "platform/render/gl/GlSpritePass.h"
#include "platform/render/gl/GlUiPass.h"
#include "platform/render/gl/OffscreenContext.h"

namespace trelm {
namespace {

// The shaders are built for one kind of GL: desktop 3.3 core, or ES 3.0 in the ES build.
std::string checkVersion(GlVersion want) {
    const auto* text = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!text) return "no current GL context";
    int major = 0, minor = 0;
    // ES contexts start their version string with this prefix, desktop ones with the number
    // itself. The scan below handles both: "OpenGL ES 3.2" is read from "3.2".
    const bool es = std::strncmp(text, "OpenGL ES", 9) == 0;
    const char* digits = text;
    while (*digits && (*digits < '0' || *digits > '9')) ++digits;
    if (std::sscanf(digits, "%d.%d", &major, &minor) != 2) return std::string("unreadable GL version: ") + text;
    // The kind must match exactly, while the version may be newer. With 3.3 wanted, desktop 4.1
    // passes on its major number, 3.2 fails on its minor, and ES 3.2 fails on kind.
    const bool ok = es == want.es && (major > want.major || (major == want.major && minor >= want.minor));
    const std::string needed = std::string(want.es ? "OpenGL ES " : "OpenGL ") + std::to_string(want.major) + "." +
                               std::to_string(want.minor) + (want.es ? "" : " core");
    return ok ? std::string() : needed + " needed, context is " + text;
}

}

GlVersion GlRenderer::contextVersion() {
#if defined(TRELM_GLES)
    return {true, 3, 0};
#else
    return {false, 3, 3};
#endif
}

bool GlRenderer::softwareRasteriser() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!name) return false;
    for (const char* soft : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer"})
        if (std::strstr(name, soft)) return true;
    return false;
}

GlRenderer::GlRenderer(int width, int height) : width_(width), height_(height) { init(); }

GlRenderer::GlRenderer(OffscreenContext& target)
    : offscreen_(&target), width_(target.width()), height_(target.height()) {
    init();
}

// Defined here, where the pass types are complete, because unique_ptr needs that to delete them
// and the header merely declares them.
GlRenderer::~GlRenderer() = default;

// Name 0 is the window's default framebuffer.
unsigned GlRenderer::target() const { return offscreen_ ? offscreen_->framebuffer() : 0; }

void GlRenderer::init() {
    error_ = checkVersion(contextVersion());
    if (!error_.empty()) {
        log_.error("render: " + error_);
        return;
    }
    resources_ = std::make_unique<GlResources>(log_);
    shadow_ = std::make_unique<GlShadowPass>(log_);
    meshes_ = std::make_unique<GlMeshPass>(log_);
    scene_ = std::make_unique<GlSceneTarget>(log_);
    sky_ = std::make_unique<GlSkyPass>();
    sprites_ = std::make_unique<GlSpritePass>();
    ui_ = std::make_unique<GlUiPass>();
    // The plain lit variants are built now so a failing driver shows at start, not mid-game.
    const unsigned shadowed = GlMeshPass::featureLit | GlMeshPass::featureShadow;
    if (!meshes_->warm(GlMeshPass::featureLit) || !meshes_->warm(shadowed))
        error_ = "mesh shader failed to build";
    for (const std::string* e : {&shadow_->error(), &scene_->error(), &sky_->error(), &sprites_->error(), &ui_->error()})
        if (error_.empty() && !e->empty()) error_ = *e;
    GLint samples = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, target());
    glGetIntegerv(GL_SAMPLES, &samples);
    targetSamples_ = std::max(1, static_cast<int>(samples));
    method_ = scene_->maxSamples() >= multisamples && !softwareRasteriser() ? Antialiasing::Multisample
                                                                             : Antialiasing::PostProcess;
    if (!error_.empty()) log_.error("render: " + error_);
}

// A failed shader build does not stop uploads: they depend on resources_, not on ready().
MeshId GlRenderer::upload(const MeshData& mesh) { return resources_ ? resources_->addMesh(mesh) : MeshId{}; }

void GlRenderer::release(MeshId mesh) {
    if (resources_) resources_->removeMesh(mesh);
}

TextureId GlRenderer::uploadTexture(const TextureData& data, TextureSampling sampling) {
    return resources_ ? resources_->addTexture(data, sampling) : TextureId{};
}

bool GlRenderer::updateTexture(TextureId id, const TextureData& data, TextureSampling sampling) {
    return resources_ && resources_->updateTexture(id, data, sampling);
}

void GlRenderer::releaseTexture(TextureId id) {
    if (resources_) resources_->removeTexture(id);
}

void GlRenderer::render(const RenderList& list, int width, int height) {
    const auto start = std::chrono::steady_clock::now();
    stats_ = RenderStats{};
    if (!ready() || width <= 0 || height <= 0) return;
    if (offscreen_ && !offscreen_->resize(width, height)) {
        log_.error("render: offscreen framebuffer cannot be " + std::to_string(width) + "x" + std::to_string(height));
        return;
    }
    width_ = width;
    height_ = height;

    // With the passes timed, each waits for the GPU so the time it took lands on it.
    auto mark = start;
    const auto passDone = [&](RenderStats::Pass pass) {
        if (!timePasses_) return;
        glFinish();
        const auto now = std::chrono::steady_clock::now();
        stats_.passMs[pass] += std::chrono::duration<double, std::milli>(now - mark).count();
        mark = now;
    };

    meshes_->prepare(list, *resources_);
    const bool shadowed = shadow_->draw(list, *resources_, stats_);
    meshes_->setShadow(shadowed ? &shadow_->input() : nullptr);
    passDone(RenderStats::Shadow);

    // The 3D view may be drawn smaller and scaled up at the end; the UI is drawn at full size.
    const float scale = std::isfinite(list.renderScale) ? std::clamp(list.renderScale, 0.25f, 1.0f) : 1.0f;
    const int sceneWidth = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale)));
    const int sceneHeight = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale)));
    const bool scaled = sceneWidth != width || sceneHeight != height;
    bool ownBuffer = false;
    if (list.antialiasing && targetSamples_ > 1 && !scaled) {
        stats_.antialiasing = Antialiasing::Multisample;
        stats_.samples = targetSamples_;
    } else if (list.antialiasing && !scaled) {
        // A window's own buffer may not take a multisampled blit of another format, so there
        // the post pass smooths instead.
        const Antialiasing method = offscreen_ ? method_ : Antialiasing::PostProcess;
        ownBuffer = scene_->begin(method, multisamples, sceneWidth, sceneHeight);
    } else if (scaled) {
        // Scaled up, the filtered upscale softens the stair steps already; smoothing them as well
        // would cost more than the pixels saved (it would run on every pixel of the target).
        // A multisampled window takes no blit, so there the post pass scales up instead.
        ownBuffer = scene_->begin(targetSamples_ > 1 ? Antialiasing::PostProcess : Antialiasing::None, 1, sceneWidth,
                                  sceneHeight);
    }
    if (!ownBuffer) glBindFramebuffer(GL_FRAMEBUFFER, target());
    const int viewWidth = ownBuffer ? sceneWidth : width, viewHeight = ownBuffer ? sceneHeight : height;
    stats_.sceneWidth = viewWidth;
    stats_.sceneHeight = viewHeight;
#if !defined(TRELM_GLES)
    // A multisampled window can switch it off on desktop GL; ES has no switch, so there it stays on.
    if (targetSamples_ > 1) {
        if (list.antialiasing)
            glEnable(GL_MULTISAMPLE);
        else
            glDisable(GL_MULTISAMPLE);
    }
#endif
    glViewport(0, 0, viewWidth, viewHeight);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    const Color& clear = list.camera.clear;
    glClearColor(clear.r, clear.g, clear.b, clear.a);
#if defined(TRELM_GLES)
    glClearDepthf(1.0f);
#else
    glClearDepth(1.0);
#endif
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    meshes_->drawOpaque(*resources_, stats_);
    passDone(RenderStats::Opaque);
    sky_->draw(list, stats_);
    passDone(RenderStats::Sky);
    meshes_->drawBlended(*resources_, stats_);
    passDone(RenderStats::Blended);
    sprites_->draw(list, *resources_, stats_);
    passDone(RenderStats::Sprites);
    if (ownBuffer) scene_->finish(target(), width, height, stats_);
    glViewport(0, 0, width, height);
    passDone(RenderStats::Smoothing);
    ui_->draw(list, *resources_, width, height, stats_);
    passDone(RenderStats::Ui);

    stats_.cpuFrameMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // A window's swap presents there; offscreen the renderer does, after the timing, which is the
    // CPU's cost and not the wait for the rasteriser.
    if (offscreen_) offscreen_->present();
}

void GlRenderer::releaseCaches() {
    if (!ready()) return;
    scene_->releaseBuffers();
    shadow_->releaseMaps();
}

std::vector<std::uint8_t> GlRenderer::readPixels() const {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width_) * height_ * 4);
    // When not ready, the result has the full size but is all zeros, so an empty check alone does
    // not reveal a missing frame.
    if (!ready() || pixels.empty()) return pixels;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target());
    // Rows are width * 4 bytes, always a multiple of 4, so this alignment adds no padding.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    std::vector<std::uint8_t> bottomUp(pixels.size());
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    // GL returns the bottom row first. With a height of 3, output row 0 is copied from row 2, row
    // 1 from row 1, and row 2 from row 0.
    for (int y = 0; y < height_; ++y)
        std::memcpy(&pixels[static_cast<std::size_t>(y) * row], &bottomUp[static_cast<std::size_t>(height_ - 1 - y) * row],
                    row);
    return pixels;
}

bool GlRenderer::writePng(const std::string& path) const {
    const std::vector<std::uint8_t> pixels = readPixels();
    if (pixels.empty() || !ready()) {
        log_.error("render: no frame to write to " + path);
        return false;
    }
    // A link in the file's place is not followed, and only a regular file is written: a picture must
    // never land on whatever a link points at, nor wait on a FIFO.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        log_.error("render: cannot write PNG " + path + (fd < 0 ? ": " + std::string(std::strerror(errno))
                                                                 : std::string(": not a regular file")));
        if (fd >= 0) ::close(fd);
        return false;
    }
    struct Sink {
        int fd;
        bool ok = true;
    } sink{fd};
    const auto write = [](void* context, void* data, int size) {
        auto& out = *static_cast<Sink*>(context);
        auto* bytes = static_cast<const char*>(data);
        while (out.ok && size > 0) {
            const ssize_t n = ::write(out.fd, bytes, static_cast<std::size_t>(size));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) out.ok = false;
            else {
                bytes += n;
                size -= static_cast<int>(n);
            }
        }
    };
    const bool encoded = stbi_write_png_to_func(write, &sink, width_, height_, 4, pixels.data(), width_ * 4) != 0;
    const bool closed = ::close(fd) == 0;
    if (!encoded || !sink.ok || !closed) {
        log_.error("render: cannot write PNG " + path);
        return false;
    }
    return true;
}

}
