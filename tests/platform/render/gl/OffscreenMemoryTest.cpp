// Offscreen frames run with no swap to hold the CPU back; memory must still stay flat however
// long they run, on a machine of any speed or load.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Log.h"
#include "platform/render/BasicShapes.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"
#include "platform/render/gl/GlBackend.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/render/gl/OffscreenContext.h"

#include "support/Sanitizers.h"
#include "platform/core/ResidentMemory.h"

namespace trelm {
namespace {

constexpr int kW = 640, kH = 360;

// A frame that is cheap to hand over and dear to draw: a few thousand streamed instances, sprites
// and UI text over many full-screen blended layers. A renderer that never waits for the rasteriser
// queues such frames without bound.
RenderList heavyFrame(MeshId box, MeshId quad) {
    RenderList list;
    list.camera = RenderCamera::lookAt({0, 0, 30}, {0, 0, 0}, 60.0f, static_cast<float>(kW) / kH, 0.1f, 500.0f);
    list.fog.mode = FogMode::Linear;
    list.fog.start = 20;
    list.fog.end = 60;
    for (int i = 0; i < 3000; ++i) {
        MeshInstance m;
        m.mesh = box;
        m.model = glm::scale(glm::translate(glm::mat4(1.0f), Vec3(i % 60 - 30, i / 60 - 25, -static_cast<float>(i % 7))),
                             Vec3(0.4f));
        m.material.color = {static_cast<float>(i % 5) / 5.0f, 0.4f, 0.7f, 1};
        list.meshes.push_back(m);
    }
    for (int layer = 0; layer < 12; ++layer) {
        MeshInstance m;
        m.mesh = quad;
        m.model = glm::translate(glm::mat4(1.0f), Vec3(0, 0, 10.0f + static_cast<float>(layer) * 0.5f));
        m.material.color = {1, 1, 1, 0.05f};
        m.material.blend = BlendMode::Alpha;
        m.material.lit = false;
        list.meshes.push_back(m);
    }
    for (int i = 0; i < 500; ++i) {
        Sprite s;
        s.position = Vec3(i % 25 - 12, i / 25 - 10, 5);
        s.size = Vec2(1.5f);
        s.color = {1, 0.8f, 0.3f, 0.5f};
        list.sprites.push_back(s);
    }
    for (int i = 0; i < 20; ++i) {
        UiText t;
        t.rect = {20, 20.0f + 30.0f * static_cast<float>(i), 600, 30};
        t.text = "Score 12345  Coins 678  Level 9";
        t.fontSize = 24;
        list.ui.push_back(t);
    }
    return list;
}

TEST(OffscreenMemory, ResidentSizeStaysFlatOverHundredsOfFrames) {
#if defined(TRELM_ASAN)
    GTEST_SKIP() << "AddressSanitizer keeps freed memory in quarantine, so resident size cannot show a leak here";
#endif
    // Llvmpipe draws on one thread per core; two, as on a small CI machine, keep the rasteriser
    // slower than the frames handed to it on any machine, which is when an unthrottled queue grows.
    setenv("LP_NUM_THREADS", "2", 0);
    std::string error;
    auto context = OffscreenContext::create(kW, kH, error);
    if (!context) GTEST_SKIP() << "offscreen EGL context unavailable here: " << error;
    GlRenderer renderer(*context);
    ASSERT_TRUE(renderer.ready()) << renderer.error();
    const RenderList frame = heavyFrame(renderer.upload(BasicShapes::box({1, 1, 1})),
                                        renderer.upload(BasicShapes::quad(200, 200)));

    // Warm-up builds the shader variants and lets the allocator settle; after it only a queue of
    // undrawn frames could keep growing.
    for (int i = 0; i < 40; ++i) renderer.render(frame);
    const double before = residentMiB();
    double peak = before;
    for (int i = 0; i < 200; ++i) {
        renderer.render(frame);
        peak = std::max(peak, residentMiB());
    }
    const double after = residentMiB();
    // Two frames in flight cost a few MiB; a growing queue costs that every frame or two.
    EXPECT_LT(peak - before, 32.0) << "resident " << before << " MiB after warm-up, peak " << peak << ", last " << after;
}

// A scene's models and pictures die with it; their uploads must go too, or every scene load
// leaves its copies behind. What the next scene still holds is shared, not uploaded again.
TEST(OffscreenMemory, UploadsOfAssetsThatAreGoneAreFreedAndThoseStillHeldAreShared) {
    std::string error;
    auto backend = GlBackend::offscreen(kW, kH, error);
    if (!backend) GTEST_SKIP() << "offscreen EGL context unavailable here: " << error;
    const auto kept = std::make_shared<Mesh>("kept", BasicShapes::box({1, 1, 1}));
    const auto keptPicture = std::make_shared<Texture>("kept", TextureData::solid(8, 8, {1, 0, 0, 1}));
    const MeshId keptId = backend->mesh(*kept);
    const TextureId keptPictureId = backend->texture(*keptPicture);
    for (int load = 0; load < 3; ++load) {
        SCOPED_TRACE("scene " + std::to_string(load));
        {
            std::vector<MeshPtr> meshes;
            std::vector<TexturePtr> pictures;
            for (int i = 0; i < 20; ++i) {
                meshes.push_back(std::make_shared<Mesh>("m", BasicShapes::box({1, 1, 1 + static_cast<float>(i)})));
                pictures.push_back(std::make_shared<Texture>("t", TextureData::solid(16, 16, {0, 1, 0, 1})));
                EXPECT_TRUE(backend->mesh(*meshes.back()).valid());
                EXPECT_TRUE(backend->texture(*pictures.back()).valid());
            }
            backend->present(RenderList{});
            EXPECT_EQ(backend->uploadedMeshes(), 21u);
            EXPECT_EQ(backend->uploadedTextures(), 21u);
        }
        backend->present(RenderList{});
        EXPECT_EQ(backend->uploadedMeshes(), 1u);
        EXPECT_EQ(backend->uploadedTextures(), 1u);
        EXPECT_EQ(backend->mesh(*kept), keptId);
        EXPECT_EQ(backend->texture(*keptPicture), keptPictureId);
    }
}

}
}
