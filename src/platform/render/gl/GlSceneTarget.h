#pragma once
// Where the 3D part of a frame is drawn when its edges are to be smoothed: a multisampled
// framebuffer resolved into the real target, or a plain one that the edge-smoothing pass reads
// while writing the target. The UI goes on afterwards, straight into the target: text is smooth
// already and would only blur.
#include <string>

#include "platform/core/Log.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/RenderStats.h"

namespace trelm {

class GlSceneTarget {
public:
    // Needs a current GL context; check error() afterwards.
    explicit GlSceneTarget(const LogTarget& log);
    ~GlSceneTarget();
    GlSceneTarget(const GlSceneTarget&) = delete;
    GlSceneTarget& operator=(const GlSceneTarget&) = delete;

    // The most samples a framebuffer of our own may have here (1: no multisampling).
    int maxSamples() const { return maxSamples_; }
    // Binds the buffer the scene goes into for `mode` at width x height (which may be smaller than
    // the target: it is scaled up at the end): Multisample, PostProcess, or None for a plain buffer
    // only scaled up; `samples` per pixel when multisampled. False when it cannot be made here
    // (then draw straight into the target).
    bool begin(Antialiasing mode, int samples, int width, int height);
    // Resolves or smooths the scene into framebuffer `target` of width x height, scaling it up
    // when it was drawn smaller, and leaves `target` bound.
    void finish(unsigned target, int width, int height, RenderStats& stats);
    // Frees the buffers; the next begin() makes them again.
    void releaseBuffers();
    // Why the smoothing shader failed to build, empty when fine.
    const std::string& error() const { return program_.error(); }

private:
    void drawPlainOnto(unsigned target, int width, int height, RenderStats& stats);
    const LogTarget& log_;
    struct Buffers {
        unsigned fbo = 0, colour = 0, depth = 0;
        int width = 0, height = 0, samples = 0;
        bool ok = false;
    };
    bool ensure(Buffers& b, bool multisampled, int samples, int width, int height);
    static void release(Buffers& b, bool colourIsTexture);

    GlProgram program_;
    GlProgram upscale_;
    unsigned vao_ = 0;
    int uTexel_ = -1;
    int uUpscale_ = -1;
    int maxSamples_ = 1;
    Buffers multisampled_, plain_;
    Antialiasing mode_ = Antialiasing::None;
    bool active_ = false;  // begin() bound a buffer of ours that finish() has yet to put out
};

}
