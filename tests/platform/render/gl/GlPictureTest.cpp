// What makes the picture read as a finished game, drawn offscreen and probed: sun shadows, smoothed
// edges, and the far ground that hides the world's end.
#include <glm/gtc/matrix_transform.hpp>

#include "RenderFixture.h"
#include "platform/render/BasicShapes.h"

namespace trelm {
namespace {

constexpr int kSize = 96;

glm::mat4 placedScaled(Vec3 p, Vec3 scale = Vec3(1.0f)) { return glm::scale(glm::translate(glm::mat4(1.0f), p), scale); }

class GlPictureTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        if (IsSkipped()) return;
        if (!box_.valid()) box_ = renderer().upload(BasicShapes::box({1, 1, 1}));
        if (!plane_.valid()) plane_ = renderer().upload(BasicShapes::plane(20, 20));
        renderer().setAntialiasingMethod(Antialiasing::PostProcess);
    }

    // Where a world point lands in the last frame, in pixels from the top left.
    static glm::ivec2 pixelOf(const RenderList& list, Vec3 world) {
        const glm::vec4 clip = list.camera.projection * list.camera.view * glm::vec4(world, 1);
        const Vec2 ndc = Vec2(clip) / clip.w;
        const glm::ivec2 p(static_cast<int>((ndc.x * 0.5f + 0.5f) * kSize), static_cast<int>((0.5f - ndc.y * 0.5f) * kSize));
        EXPECT_TRUE(p.x >= 0 && p.x < kSize && p.y >= 0 && p.y < kSize) << world.x << "," << world.z << " is out of view";
        return glm::clamp(p, glm::ivec2(0), glm::ivec2(kSize - 1));
    }
    int redAt(const RenderList& list, Vec3 world) const {
        const glm::ivec2 p = pixelOf(list, world);
        return at(p.x, p.y).r;
    }

    // A white unit box standing on a white ground under a sun from above, left and in front; the
    // camera looks on from the side its shadow falls to.
    RenderList sunnyBox() const {
        RenderList list;
        list.camera = RenderCamera::lookAt({4, 6, 5}, {0.5f, 0, 0}, 60, 1, 0.1f, 100);
        list.camera.clear = {0, 0, 0, 1};
        list.sky.enabled = false;
        list.light.direction = glm::normalize(Vec3(1, -2, 0.5f));
        list.light.intensity = 0.7f;
        list.ambient = {0.3f, 0.3f, 0.3f, 1};
        list.shadows.distance = 20;
        list.shadows.mapSize = 1024;
        list.meshes.push_back({plane_, glm::mat4(1.0f), DrawMaterial{}});
        list.meshes.push_back({box_, placedScaled({0, 0.5f, 0}), DrawMaterial{}});
        return list;
    }

    static inline MeshId box_, plane_;
};

TEST_F(GlPictureTest, TheSunsShadowDarkensTheGroundBesideABoxAndNothingElse) {
    RenderList list = sunnyBox();
    // The box's top edge lands on the ground from x = 0.5 to 1.0, shifted 0.25 along z.
    const Vec3 inShadow(0.8f, 0, 0.2f), atTheFoot(0.56f, 0, 0.1f);
    const Vec3 lit[] = {{-3, 0, 2}, {2.5f, 0, 0.2f}, {0.8f, 0, -1.2f}, {-1, 0, -2}, {3, 0, 3}, {0.2f, 0, 1.4f}};
    draw(list, kSize, kSize);
    EXPECT_EQ(renderer().stats().shadowDrawCalls, 0u);
    const int litLevel = redAt(list, inShadow);
    std::vector<int> plain;
    for (const Vec3& p : lit) plain.push_back(redAt(list, p));

    list.shadows.enabled = true;
    draw(list, kSize, kSize);
    EXPECT_GT(renderer().stats().shadowDrawCalls, 0u);
    EXPECT_EQ(renderer().stats().shadowCasters, 2u);
    EXPECT_NEAR(litLevel, (0.3 + 0.7 * 2 / std::sqrt(5.25)) * 255, 3);
    EXPECT_NEAR(redAt(list, inShadow), 0.3 * 255, 6) << "only the ambient light reaches under the shadow";
    EXPECT_LT(redAt(list, atTheFoot), 0.3 * 255 + 30) << "the shadow starts at the box's foot, not a gap after it";
    for (std::size_t i = 0; i < std::size(lit); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(redAt(list, lit[i]), plain[i], 2) << "sunlit ground stays evenly lit, with no speckle of acne";
    }

    list.meshes[1].castsShadow = false;
    draw(list, kSize, kSize);
    EXPECT_NEAR(redAt(list, inShadow), litLevel, 2) << "a box that does not cast leaves the ground lit";
}

TEST_F(GlPictureTest, StillCastersAreDrawnOnceMovingOnesEveryFrameAndEveryShadowFollowsItsCaster) {
    RenderList list = sunnyBox();
    list.shadows.enabled = true;
    const Vec3 shade(0.8f, 0, 0.2f);  // in the box's shadow where it stands at first
    const auto shadowAt = [&](Vec3 offset) { return redAt(list, shade + offset) < 0.3 * 255 + 10; };
    for (int i = 0; i < 3; ++i) draw(list, kSize, kSize);
    EXPECT_EQ(renderer().stats().shadowDrawCalls, 0u) << "nothing moved, nothing redrawn";
    EXPECT_TRUE(shadowAt({}));

    for (int step = 1; step <= 4; ++step) {
        SCOPED_TRACE(step);
        const Vec3 offset(-0.6f * static_cast<float>(step), 0, 0);
        list.meshes[1].model = placedScaled(Vec3(0, 0.5f, 0) + offset);
        draw(list, kSize, kSize);
        EXPECT_GT(renderer().stats().shadowDrawCalls, 0u);
        EXPECT_TRUE(shadowAt(offset)) << "the shadow goes where the box is now";
        EXPECT_FALSE(shadowAt(offset + Vec3(0.6f * 1.6f, 0, 0))) << "and leaves nothing where it was";
    }
    draw(list, kSize, kSize);
    draw(list, kSize, kSize);
    EXPECT_EQ(renderer().stats().shadowDrawCalls, 0u) << "stopped again";

    // A step of the camera within the kept margin keeps the map; a long way off it is drawn again.
    const auto moveCamera = [&](Vec3 by) {
        list.camera = RenderCamera::lookAt(Vec3(4, 6, 5) + by, Vec3(0.5f, 0, 0) + by, 60, 1, 0.1f, 100);
        draw(list, kSize, kSize);
        return renderer().stats().shadowDrawCalls;
    };
    EXPECT_EQ(moveCamera({0.5f, 0, 0.3f}), 0u);
    EXPECT_GT(moveCamera({40, 0, 0}), 0u);
    EXPECT_EQ(moveCamera({40.2f, 0, 0}), 0u);
    EXPECT_GT(moveCamera({0, 0, 0}), 0u);
    EXPECT_TRUE(shadowAt({-2.4f, 0, 0}));
}

TEST_F(GlPictureTest, ACasterComingToRestJoinsTheKeptMapAndOneLeavingItTakesItsShadowAlong) {
    RenderList list = sunnyBox();
    list.shadows.enabled = true;
    const Vec3 shade(0.8f, 0, 0.2f);  // beside the first box, as in the test above
    const auto shadowAt = [&](Vec3 at) { return redAt(list, at) < 0.3 * 255 + 10; };
    for (int i = 0; i < 3; ++i) draw(list, kSize, kSize);
    ASSERT_TRUE(shadowAt(shade));
    const Vec3 second(-2.5f, 0, -1.5f);
    ASSERT_FALSE(shadowAt(shade + second));

    // A second box arrives and stands: drawn alone on top of the kept map, the ground and the
    // first box are not drawn again, and both shadows show.
    list.meshes.push_back({box_, placedScaled(Vec3(0, 0.5f, 0) + second), DrawMaterial{}});
    draw(list, kSize, kSize);
    EXPECT_TRUE(shadowAt(shade + second)) << "moving in its first frame";
    draw(list, kSize, kSize);
    EXPECT_EQ(renderer().stats().shadowDrawCalls, 1u) << "only the newcomer is drawn, not the ground and both boxes";
    EXPECT_TRUE(shadowAt(shade));
    EXPECT_TRUE(shadowAt(shade + second));
    draw(list, kSize, kSize);
    EXPECT_EQ(renderer().stats().shadowDrawCalls, 0u);

    // The first box leaves: where it stood the kept map is drawn again without it, the second
    // box's shadow stays, and that box, standing apart, is not drawn again.
    list.meshes[1].model = placedScaled(Vec3(0, 0.5f, 0) + Vec3(3, 0, -3));
    draw(list, kSize, kSize);
    EXPECT_EQ(renderer().stats().shadowDrawCalls, 2u) << "the ground where it stood, and the box where it is now";
    draw(list, kSize, kSize);
    EXPECT_FALSE(shadowAt(shade)) << "no shadow is left where it stood";
    EXPECT_TRUE(shadowAt(shade + second));
    // And a box taken away takes its shadow along too, the first one's staying.
    list.meshes.pop_back();
    draw(list, kSize, kSize);
    EXPECT_FALSE(shadowAt(shade + second));
    EXPECT_TRUE(shadowAt(shade + Vec3(3, 0, -3)));
}

TEST_F(GlPictureTest, SmoothedEdgesBlendOnlyAtEdgesAndTheReadBackFrameHasNothingElse) {
    RenderList list = frontView(kSize, kSize);
    DrawMaterial red;
    red.color = {1, 0, 0, 1};
    red.lit = false;
    // Turned, so every edge is a staircase when drawn plainly.
    list.meshes.push_back(
        {box_, glm::rotate(glm::mat4(1.0f), glm::radians(27.0f), Vec3(0, 0, 1)) * placedScaled({0, 0, 0}, Vec3(1.8f)), red});
    draw(list, kSize, kSize);
    const std::vector<std::uint8_t> sharp = pixels();
    const auto mixed = [](const std::vector<std::uint8_t>& px) {
        int n = 0;
        for (std::size_t i = 0; i < px.size(); i += 4) n += px[i + 1] > 8 && px[i + 1] < 247;
        return n;
    };
    ASSERT_EQ(mixed(sharp), 0) << "plain drawing has only red and white";

    for (const Antialiasing method : {Antialiasing::Multisample, Antialiasing::PostProcess}) {
        SCOPED_TRACE(method == Antialiasing::Multisample ? "multisampled" : "post pass");
        renderer().setAntialiasingMethod(method);
        list.antialiasing = true;
        draw(list, kSize, kSize);
        EXPECT_EQ(renderer().stats().antialiasing, method);
        EXPECT_GT(mixed(pixels()), kSize / 2) << "the edges are blended";
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const Rgba c = at(x, y);
                // Every pixel lies between the box's red and the clear white, fully opaque.
                ASSERT_EQ(c.a, 255) << x << "," << y;
                ASSERT_GE(c.r, 253) << x << "," << y;
                ASSERT_NEAR(c.g, c.b, 2) << x << "," << y;
                // Away from any edge the frame is exactly the plain one.
                bool flat = true;
                for (int dy = -2; dy <= 2; ++dy)
                    for (int dx = -2; dx <= 2; ++dx) {
                        const int sx = std::clamp(x + dx, 0, kSize - 1), sy = std::clamp(y + dy, 0, kSize - 1);
                        flat = flat && sharp[(static_cast<std::size_t>(sy) * kSize + sx) * 4 + 1] ==
                                           sharp[(static_cast<std::size_t>(y) * kSize + x) * 4 + 1];
                    }
                if (flat) {
                    ASSERT_EQ(c.g, sharp[(static_cast<std::size_t>(y) * kSize + x) * 4 + 1]) << x << "," << y;
                }
            }
    }
    list.antialiasing = false;
    draw(list, kSize, kSize);
    EXPECT_EQ(renderer().stats().antialiasing, Antialiasing::None);
    EXPECT_EQ(pixels(), sharp);
}

TEST_F(GlPictureTest, BelowTheHorizonTheSkyIsGroundFadingIntoTheFogAndTheHorizonTakesTheFogsColour) {
    RenderList list = frontView(kSize, kSize);
    // 20 m up, looking level: the horizon runs across the middle of the frame.
    list.camera = RenderCamera::lookAt({0, 20, 0}, {0, 20, -100}, 90, 1, 0.1f, 500);
    list.sky.enabled = true;
    list.sky.top = {0, 0, 1, 1};
    list.sky.horizon = {0, 0, 1, 1};
    list.sky.ground = {0, 1, 0, 1};
    const int half = kSize / 2;

    draw(list, kSize, kSize);
    EXPECT_GT(at(half, half + 2).b, 150) << "without fog a soft band of sky stays below the horizon";
    EXPECT_GT(at(half, kSize - 1).g, 240);

    list.fog = {FogMode::Linear, {1, 0, 0, 1}, 10, 200, 0};
    draw(list, kSize, kSize);
    const Rgba justBelow = at(half, half + 1), underfoot = at(half, kSize - 1);
    const Rgba justAbove = at(half, half - 2), high = at(half, 0);
    EXPECT_GT(justBelow.r, 240) << "ground hundreds of metres off is all fog";
    EXPECT_LT(justBelow.g, 15);
    EXPECT_GT(underfoot.g, 225) << "ground 20 m off is barely fogged";
    EXPECT_LT(underfoot.r, 30);
    EXPECT_GT(justAbove.r, justAbove.b) << "the sky low down turns to the fog's colour";
    EXPECT_GT(high.b, 240);
    EXPECT_LT(high.r, 10);

    // The same ground by exponential fog: far is fog, near is ground.
    list.fog = {FogMode::Exponential, {1, 0, 0, 1}, 0, 0, 0.01f};
    draw(list, kSize, kSize);
    EXPECT_GT(at(half, half + 1).r, 240);
    EXPECT_GT(at(half, kSize - 1).g, at(half, kSize - 1).r);
}

}
}
