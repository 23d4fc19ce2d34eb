#pragma once
// Shared offscreen context and renderer for the screenshot tests. One context per test binary keeps
// the suite fast; each test starts from a fresh RenderList, so frames do not leak into each other.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/render/gl/OffscreenContext.h"

namespace trelm {

struct Rgba {
    int r, g, b, a;
};

class RenderFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (context_ || !contextError_.empty()) return;
        context_ = OffscreenContext::create(64, 64, contextError_).release();
        if (context_) renderer_ = new GlRenderer(*context_);
    }

    void SetUp() override {
        if (!context_) GTEST_SKIP() << "offscreen EGL context unavailable here: " << contextError_;
        ASSERT_TRUE(renderer_->ready()) << renderer_->error();
        context_->makeCurrent();
        renderer_->setLog(log_);
    }
    void TearDown() override {
        if (renderer_) renderer_->setLog({});
    }

    GlRenderer& renderer() { return *renderer_; }
    // What the renderer logged during this test.
    Log& log() { return log_; }

    // Renders and keeps the pixels for probing.
    void draw(const RenderList& list, int width, int height) {
        renderer_->render(list, width, height);
        pixels_ = renderer_->readPixels();
        width_ = width;
        height_ = height;
    }

    Rgba at(int x, int y) const {
        const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }

    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

    // A camera on +Z looking at the origin, no sky, white clear colour.
    static RenderList frontView(int width, int height, float distance = 5.0f) {
        RenderList list;
        list.camera = RenderCamera::lookAt({0, 0, distance}, {0, 0, 0}, 60.0f,
                                           static_cast<float>(width) / static_cast<float>(height), 0.1f, 500.0f);
        list.camera.clear = {1, 1, 1, 1};
        list.sky.enabled = false;
        return list;
    }

    // Context and renderer live for the whole binary: EGL teardown at exit is the driver's business.
    static inline OffscreenContext* context_ = nullptr;
    static inline GlRenderer* renderer_ = nullptr;
    static inline std::string contextError_;

    std::vector<std::uint8_t> pixels_;
    int width_ = 0, height_ = 0;
    Log log_{false};
};

}
