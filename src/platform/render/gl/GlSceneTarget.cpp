/*
 * Takes the scene into an offscreen buffer and puts it out onto the real target, smoothing its
 * edges, scaling it up, or both. begin() picks the multisampled or the plain buffer, ensure()
 * makes or resizes it, and finish() resolves, filters or copies it across. The two calls are a
 * pair joined by mode_ and active_, which begin() sets and finish() clears. The plain buffer also
 * serves as a halfway step for a multisampled scene drawn at another size.
 */
#include "platform/render/gl/GlSceneTarget.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/render/gl/GlApi.h"
#include "platform/render/gl/GlShaders.h"

namespace trelm {

GlSceneTarget::GlSceneTarget(const LogTarget& log) : log_(log) {
    GLint samples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &samples);
    // At least 1 even if the query leaves zero; begin() takes Multisample only above 1, which also
    // keeps its clamp range of 2..maxSamples_ valid.
    maxSamples_ = std::max(1, static_cast<int>(samples));
    // Holds no attributes: the screen triangle comes from gl_VertexID, but a core profile still
    // wants a vertex array bound to draw.
    glGenVertexArrays(1, &vao_);
    // A drawn copy: far cheaper on a software rasteriser than a filtered blit of the same pixels.
    if (upscale_.build("upscale", GlShaders::screenVertex, GlShaders::upscaleFragment)) {
        // glUniform1i writes to the program in use, so use() comes first. Unit 0 is where
        // drawPlainOnto() binds the scene.
        upscale_.use();
        glUniform1i(upscale_.uniform("u_scene"), 0);
    }
    // Built last, so returning here on failure leaves the upscale program ready for mode None.
    if (!program_.build("edge smoothing", GlShaders::screenVertex, GlShaders::edgeSmoothFragment)) return;
    uTexel_ = program_.uniform("u_texel");
    uUpscale_ = program_.uniform("u_upscale");
    program_.use();
    glUniform1i(program_.uniform("u_scene"), 0);
}

GlSceneTarget::~GlSceneTarget() {
    releaseBuffers();
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

void GlSceneTarget::releaseBuffers() {
    release(multisampled_, false);
    release(plain_, true);
}

// Textures and renderbuffers have separate name spaces, so the flag must match how ensure() made
// the colour buffer. The reset to zero names is what makes the next ensure() generate new ones.
void GlSceneTarget::release(Buffers& b, bool colourIsTexture) {
    if (b.fbo) glDeleteFramebuffers(1, &b.fbo);
    if (b.colour) {
        if (colourIsTexture)
            glDeleteTextures(1, &b.colour);
        else
            glDeleteRenderbuffers(1, &b.colour);
    }
    if (b.depth) glDeleteRenderbuffers(1, &b.depth);
    b = Buffers{};
}

bool GlSceneTarget::ensure(Buffers& b, bool multisampled, int samples, int width, int height) {
    // A failed size is remembered as well: the same request returns false again without another
    // allocation or log line each frame. Nothing is bound on this path, so begin() binds the
    // framebuffer itself.
    if (b.fbo && b.width == width && b.height == height && b.samples == samples) return b.ok;
    if (!b.fbo) {
        glGenFramebuffers(1, &b.fbo);
        glGenRenderbuffers(1, &b.depth);
        if (multisampled)
            glGenRenderbuffers(1, &b.colour);
        else
            glGenTextures(1, &b.colour);
    }
    b.width = width;
    b.height = height;
    b.samples = samples;
    glBindFramebuffer(GL_FRAMEBUFFER, b.fbo);
    if (multisampled) {
        glBindRenderbuffer(GL_RENDERBUFFER, b.colour);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, b.colour);
        glBindRenderbuffer(GL_RENDERBUFFER, b.depth);
        // Same sample count as the colour buffer, as a framebuffer is incomplete when its
        // attachments differ.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width, height);
    } else {
        glBindTexture(GL_TEXTURE_2D, b.colour);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // There are no mipmaps, so the default minifying filter would leave the texture
        // incomplete. Edge smoothing also counts on linear reads between pixels, and clamping
        // keeps its half-texel offsets from wrapping to the far side.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindTexture(GL_TEXTURE_2D, 0);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, b.colour, 0);
        glBindRenderbuffer(GL_RENDERBUFFER, b.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    }
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, b.depth);
    b.ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (!b.ok)
        log_.error("render: " + std::string(multisampled ? "multisampled" : "edge smoothing") + " framebuffer of " +
                   std::to_string(width) + "x" + std::to_string(height) + " is incomplete; edges stay sharp");
    return b.ok;
}

// State is cleared first, so after a false return finish() merely binds the target. Sample
// requests are clamped: with a maximum of 8, asking for 1 gives 2 and asking for 16 gives 8.
bool GlSceneTarget::begin(Antialiasing mode, int samples, int width, int height) {
    mode_ = Antialiasing::None;
    active_ = false;
    bool ok = false;
    if (mode == Antialiasing::Multisample && maxSamples_ > 1)
        ok = ensure(multisampled_, true, std::clamp(samples, 2, maxSamples_), width, height);
    else if (mode == Antialiasing::PostProcess && program_.id())
        ok = ensure(plain_, false, 0, width, height);
    else if (mode == Antialiasing::None)
        ok = ensure(plain_, false, 0, width, height);
    if (!ok) return false;
    mode_ = mode;
    active_ = true;
    glBindFramebuffer(GL_FRAMEBUFFER, mode == Antialiasing::Multisample ? multisampled_.fbo : plain_.fbo);
    return true;
}

// The plain buffer drawn over the whole of `target` with the program in use: one triangle
// covering the view, no depth, no blending.
void GlSceneTarget::drawPlainOnto(unsigned target, int width, int height, RenderStats& stats) {
    // The caller puts its program in use beforehand. Depth testing is switched back on afterwards,
    // while blending and face culling stay off for whatever draws next.
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, plain_.colour);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glEnable(GL_DEPTH_TEST);
    ++stats.drawCalls;
    ++stats.triangles;
}

void GlSceneTarget::finish(unsigned target, int width, int height, RenderStats& stats) {
    if (mode_ == Antialiasing::Multisample) {
        const Buffers& ms = multisampled_;
        // A multisampled buffer resolves only at its own size; one drawn smaller resolves into the
        // plain buffer first and is scaled up from there.
        const bool scaled = ms.width != width || ms.height != height;
        // Must run before the read and draw bindings below, since ensure() may bind the plain
        // framebuffer to both. A 960x540 scene for a 1920x1080 target resolves into a 960x540
        // plain buffer, then stretches with linear filtering.
        const bool via = scaled && ensure(plain_, false, 0, ms.width, ms.height);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, ms.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, via ? plain_.fbo : target);
        glBlitFramebuffer(0, 0, ms.width, ms.height, 0, 0, via ? ms.width : width, via ? ms.height : height,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
        if (via) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, plain_.fbo);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
            glBlitFramebuffer(0, 0, ms.width, ms.height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        }
        stats.antialiasing = Antialiasing::Multisample;
        stats.samples = ms.samples;
    } else if (mode_ == Antialiasing::PostProcess) {
        program_.use();
        // The texel size is that of the scene, not of the target, because the shader steps through
        // the scene's pixels.
        glUniform2f(uTexel_, 1.0f / static_cast<float>(plain_.width), 1.0f / static_cast<float>(plain_.height));
        glUniform1f(uUpscale_, plain_.width != width || plain_.height != height ? 1.0f : 0.0f);
        drawPlainOnto(target, width, height, stats);
        stats.antialiasing = Antialiasing::PostProcess;
    } else if (active_ && upscale_.id()) {
        // Only scaled up: a filtered copy.
        upscale_.use();
        drawPlainOnto(target, width, height, stats);
    } else if (active_) {
        // Without the upscale program a filtered blit does the same job.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, plain_.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
        glBlitFramebuffer(0, 0, plain_.width, plain_.height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    }
    // The blits leave reading and drawing on different framebuffers; this joins them on the target
    // again for what is drawn next.
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    mode_ = Antialiasing::None;
    active_ = false;
}

}
