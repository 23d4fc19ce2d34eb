// The 3D view drawn smaller than the target and scaled up, with the UI on top at full size; and
// the buffers a phone short of memory lets go of, made again on the next frame.
#include <glm/gtc/matrix_transform.hpp>

#include "RenderFixture.h"
#include "platform/render/BasicShapes.h"

namespace trelm {
namespace {

constexpr int kScaleTargetSize = 64;

class GlRenderScaleTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        if (IsSkipped()) return;
        if (!box_.valid()) box_ = renderer().upload(BasicShapes::box({1, 1, 1}));
        if (!plane_.valid()) plane_ = renderer().upload(BasicShapes::plane(20, 20));
        renderer().setAntialiasingMethod(Antialiasing::PostProcess);
    }

    // An unlit red box on white, and a one-pixel black UI line down column 20.
    RenderList boxAndLine(float scale, bool smooth) const {
        RenderList list = frontView(kScaleTargetSize, kScaleTargetSize);
        DrawMaterial red;
        red.color = {1, 0, 0, 1};
        red.lit = false;
        list.meshes.push_back({box_, glm::mat4(1.0f), red});
        UiQuad line;
        line.rect = {20, 0, 1, kScaleTargetSize};
        line.color = {0, 0, 0, 1};
        list.ui.push_back(line);
        list.renderScale = scale;
        list.antialiasing = smooth;
        return list;
    }

    static inline MeshId box_, plane_;
};

TEST_F(GlRenderScaleTest, TheViewIsDrawnSmallerWhileTheUiStaysSharpAtFullSize) {
    // Scaled up, the filtered upscale stands in for the edge smoothing, which would cost a pass
    // over every pixel of the target.
    const struct {
        float scale;
        bool smooth;
        int sceneSide;
        Antialiasing smoothed;
    } cases[] = {{1.0f, false, 64, Antialiasing::None},  {1.0f, true, 64, Antialiasing::PostProcess},
                 {0.5f, false, 32, Antialiasing::None},  {0.5f, true, 32, Antialiasing::None},
                 {0.75f, true, 48, Antialiasing::None}, {0.1f, false, 16, Antialiasing::None}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << (c.smooth ? " smoothed" : ""));
        draw(boxAndLine(c.scale, c.smooth), kScaleTargetSize, kScaleTargetSize);
        EXPECT_EQ(renderer().stats().sceneWidth, c.sceneSide);
        EXPECT_EQ(renderer().stats().sceneHeight, c.sceneSide);
        EXPECT_EQ(renderer().stats().antialiasing, c.smoothed);
        EXPECT_EQ(renderer().width(), kScaleTargetSize) << "the target keeps its size";
        // The box fills the middle and the white around it, scaled or not.
        const Rgba centre = at(32, 32), corner = at(60, 4);
        EXPECT_GE(centre.r, 250);
        EXPECT_LE(centre.g, 5);
        EXPECT_GE(corner.g, 250);
        // The UI line is one pixel wide and black, with no blur either side.
        EXPECT_LE(at(20, 10).r, 2);
        EXPECT_GE(at(19, 10).g, 250);
        EXPECT_GE(at(21, 10).g, 250);
    }
}

TEST_F(GlRenderScaleTest, ScalingUpFiltersTheViewInsteadOfRepeatingPixels) {
    // At a quarter the size, each drawn pixel covers four across; filtered, a box edge crossing
    // them leaves in-between shades, where plain repetition would give only red and white.
    RenderList list = boxAndLine(0.25f, false);
    list.ui.clear();
    list.meshes[0].model = glm::rotate(glm::mat4(1.0f), 0.4f, Vec3(0, 0, 1));
    draw(list, kScaleTargetSize, kScaleTargetSize);
    int between = 0;
    for (int x = 0; x < kScaleTargetSize; ++x) {
        const Rgba p = at(x, 32);
        if (p.g > 30 && p.g < 225) ++between;
    }
    EXPECT_GE(between, 2);
}

TEST_F(GlRenderScaleTest, ReleasedBuffersAndShadowMapsAreMadeAgainForTheSameFrame) {
    RenderList list = frontView(kScaleTargetSize, kScaleTargetSize);
    list.camera = RenderCamera::lookAt({4, 6, 5}, {0.5f, 0, 0}, 60, 1, 0.1f, 100);
    list.light.direction = glm::normalize(Vec3(1, -2, 0.5f));
    list.light.intensity = 0.7f;
    list.ambient = {0.3f, 0.3f, 0.3f, 1};
    list.shadows.enabled = true;
    list.shadows.distance = 20;
    list.shadows.mapSize = 512;
    list.antialiasing = true;
    list.renderScale = 0.5f;
    list.meshes.push_back({plane_, glm::mat4(1.0f), DrawMaterial{}});
    list.meshes.push_back({box_, glm::translate(glm::mat4(1.0f), Vec3(0, 0.5f, 0)), DrawMaterial{}});
    // New casters count as moving in their first frame and are kept from their second.
    for (int i = 0; i < 3; ++i) draw(list, kScaleTargetSize, kScaleTargetSize);
    const std::vector<std::uint8_t> before = pixels();
    EXPECT_EQ(renderer().stats().shadowDrawCalls, 0u) << "the kept map served the third frame";

    renderer().releaseCaches();
    draw(list, kScaleTargetSize, kScaleTargetSize);
    EXPECT_GT(renderer().stats().shadowDrawCalls, 0u) << "the map was drawn again";
    EXPECT_EQ(pixels(), before);
}

}
}
