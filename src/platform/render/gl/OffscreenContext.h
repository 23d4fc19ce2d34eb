#pragma once
// A GL context with no window (3.3 core, or ES 3.0 in the ES build): EGL on Mesa's surfaceless
// platform, drawing into a framebuffer object of colour and depth. Screenshot tests, benchmarks and headless captures use it.
// Nothing swaps here, so present() stands in for the swap: without it a software rasteriser
// queues undrawn frames, and everything they hold, without bound.
#include <memory>
#include <string>

namespace trelm {

class OffscreenContext {
public:
    // Creates the context and a width x height framebuffer and makes them current; nullptr with
    // `error` set when EGL, the surfaceless platform or the build's GL is not usable here.
    static std::unique_ptr<OffscreenContext> create(int width, int height, std::string& error);
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    // Makes this context current on the calling thread; false if EGL refused.
    bool makeCurrent();
    // Ends a frame as a swap would: hands it to the driver and waits until the frame before last
    // is drawn, so at most framesInFlight frames are queued.
    void present();
    static constexpr int framesInFlight = 2;
    // Reallocates the framebuffer at a new size; false (size unchanged) when the size is unusable.
    bool resize(int width, int height);
    // The framebuffer object to draw into.
    unsigned framebuffer() const { return fbo_; }
    // Current framebuffer size in pixels.
    int width() const { return width_; }
    int height() const { return height_; }
    // The GL renderer string, e.g. "llvmpipe (LLVM 15.0.7, 256 bits)".
    std::string rendererName() const;

private:
    OffscreenContext() = default;
    bool allocate(int width, int height);

    void* display_ = nullptr;
    void* context_ = nullptr;
    unsigned fbo_ = 0, colour_ = 0, depth_ = 0;
    void* fences_[framesInFlight] = {};  // GLsync of recent frames, oldest at next_
    int next_ = 0;
    int width_ = 0, height_ = 0;
};

}
