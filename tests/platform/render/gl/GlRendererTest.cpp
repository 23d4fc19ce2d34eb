/*
 * Renders small scenes offscreen with GlRenderer and checks single pixels and draw statistics
 * against values worked out by hand. A typical test takes a RenderList from frontView, adds
 * meshes, sprites or sky, and calls draw, which renders and reads the frame back; at then probes
 * it with rows counted from the top. The statistics describe the latest frame, so they have to be
 * read before the next draw. The renderer and the box and quad meshes outlive a single test, which
 * is why textures made for one test are released at its end.
 */
#include "platform/render/gl/GlRenderer.h"

#include <stb_image.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <glm/gtc/matrix_transform.hpp>

#include "RenderFixture.h"
#include "platform/render/BasicShapes.h"

namespace trelm {
namespace {

glm::mat4 placed(Vec3 p, float scale = 1.0f) { return glm::scale(glm::translate(glm::mat4(1.0f), p), Vec3(scale)); }

// With lighting off the pixel follows from the colour alone, so a channel of 1 can be expected as
// 255 without setting up a light. Fog, textures and blending still act on it.
DrawMaterial unlit(Color c) {
    DrawMaterial m;
    m.color = c;
    m.lit = false;
    return m;
}

class GlRendererTest : public RenderFixture {
protected:
    // The base SetUp skips by returning from its own body, so control comes back here even when
    // there is no renderer. Without the IsSkipped check the uploads would go through a null
    // pointer.
    void SetUp() override {
        RenderFixture::SetUp();
        if (IsSkipped()) return;
        if (!box_.valid()) box_ = renderer().upload(BasicShapes::box({1, 1, 1}));
        if (!quad_.valid()) quad_ = renderer().upload(BasicShapes::quad(1, 1));
    }
    // Static, so the first test uploads them and later ones find valid ids. Releasing one inside a
    // test would leave the tests after it drawing nothing.
    static inline MeshId box_, quad_;
};

TEST_F(GlRendererTest, UnlitRedBoxShowsRedAtCentreAndSkyAroundIt) {
    RenderList list = frontView(64, 64);
    list.sky.enabled = true;
    list.sky.top = {0, 0, 1, 1};
    list.sky.horizon = {0, 0, 1, 1};
    list.meshes.push_back({box_, placed({0, 0, 0}), unlit({1, 0, 0, 1})});
    draw(list, 64, 64);
    const Rgba centre = at(32, 32);
    EXPECT_EQ(centre.r, 255);
    EXPECT_EQ(centre.g, 0);
    EXPECT_EQ(centre.b, 0);
    EXPECT_EQ(centre.a, 255);
    const Rgba corner = at(2, 2);
    EXPECT_EQ(corner.r, 0);
    EXPECT_EQ(corner.b, 255);
}

TEST_F(GlRendererTest, SkyGradientShowsAtTopAndExposureScalesIt) {
    RenderList list = frontView(64, 64);
    // The 90 degree view is tilted up by about 17 degrees, so its centre column runs from about 62
    // degrees above the horizon to 28 below, and one frame covers sky and ground.
    list.camera = RenderCamera::lookAt({0, 0, 0}, {0, 0.3f, -1}, 90.0f, 1.0f, 0.1f, 100.0f);
    list.sky.enabled = true;
    list.sky.top = {0.1f, 0.2f, 0.4f, 1};
    list.sky.horizon = {0.4f, 0.4f, 0.4f, 1};
    list.sky.ground = {0.1f, 0.1f, 0.0f, 1};
    draw(list, 64, 64);
    const Rgba top = at(32, 1), low = at(32, 62);
    EXPECT_GT(top.b, top.r + 20) << "top of the view leans to the top colour";
    EXPECT_LT(low.b, 40) << "below the horizon leans to the ground colour";

    list.sky.exposure = 2.0f;
    draw(list, 64, 64);
    const Rgba brighter = at(32, 1);
    EXPECT_NEAR(brighter.b, std::min(255, top.b * 2), 3);
    EXPECT_NEAR(brighter.r, top.r * 2, 3);
}

TEST_F(GlRendererTest, FaceTurnedToTheLightIsBrighterThanFaceTurnedAway) {
    RenderList list = frontView(64, 64);
    // From this corner view the +X face fills the right of the screen and the +Z face the left.
    list.camera = RenderCamera::lookAt({2.5f, 0.5f, 2.5f}, {0, 0, 0}, 50.0f, 1.0f, 0.1f, 100.0f);
    // The direction is the way the light travels: -X strikes the +X face head on, while the +Z
    // face is at right angles to it and gets 0.2 * 255 = 51.
    list.light.direction = {-1, 0, 0};
    list.light.color = {1, 1, 1, 1};
    list.light.intensity = 0.8f;
    list.ambient = {0.2f, 0.2f, 0.2f, 1};
    DrawMaterial lit;
    lit.color = {1, 1, 1, 1};
    list.meshes.push_back({box_, placed({0, 0, 0}), lit});
    draw(list, 64, 64);
    const Rgba facing = at(40, 32), away = at(24, 32);
    EXPECT_NEAR(facing.r, 255, 2);      // ambient 0.2 + full light 0.8
    EXPECT_NEAR(away.r, 0.2 * 255, 2);  // ambient only
}

TEST_F(GlRendererTest, StretchedAndRotatedBoxesKeepTheirFaceNormals) {
    RenderList list = frontView(64, 64);
    list.ambient = {0, 0, 0, 1};
    // Turned 45 degrees, then stretched 3x along Z: the right-hand front face's true normal is
    // (0.949, 0, 0.316). Transforming normals by the model matrix itself would give (0.316, 0, 0.949).
    list.light.direction = -Vec3(0.949f, 0, 0.316f);
    DrawMaterial lit;
    // The rotation acts first and takes the +Z face normal to (0.707, 0, 0.707). A normal needs
    // the inverse of the stretch, so z is divided by 3, and (0.707, 0, 0.236) normalises to the
    // value above. The wrong normal would give a dot product of 2 * 0.949 * 0.316 = 0.6, a pixel
    // near 153.
    const glm::mat4 model =
        glm::scale(glm::mat4(1.0f), Vec3(1, 1, 3)) * glm::rotate(glm::mat4(1.0f), glm::radians(45.0f), Vec3(0, 1, 0));
    list.meshes.push_back({box_, model, lit});
    draw(list, 64, 64);
    EXPECT_NEAR(at(37, 32).r, 255, 6);
}

TEST_F(GlRendererTest, FogTintsFarObjectsNotNearOnes) {
    struct Case {
        FogMode mode;
        const char* name;
    };
    for (const Case c : {Case{FogMode::Linear, "linear"}, Case{FogMode::Exponential, "exponential"}}) {
        SCOPED_TRACE(c.name);
        RenderList list = frontView(64, 64);
        list.fog.mode = c.mode;
        list.fog.color = {0, 0, 1, 1};
        // The near box shows its front face at distance 4.5, short of the linear start. The far
        // one is seen at 72, where linear fog is (72 - 10) / 90 = 0.69, about 176 of blue and 79
        // of red. In exponential mode density times distance goes from 0.09 to 1.44, so the near
        // box already has a trace of blue.
        list.fog.start = 10.0f;
        list.fog.end = 100.0f;
        list.fog.density = 0.02f;
        list.meshes.push_back({box_, placed({0, 0, 0}), unlit({1, 0, 0, 1})});
        draw(list, 64, 64);
        const Rgba near = at(32, 32);
        // Same on-screen size, sixteen times farther.
        list.meshes[0].model = placed({0, 0, -75}, 16.0f);
        draw(list, 64, 64);
        const Rgba far = at(32, 32);
        if (c.mode == FogMode::Linear) {
            EXPECT_EQ(near.b, 0) << "nearer than the fog start";
        }
        EXPECT_LT(near.b, 40);
        EXPECT_GT(far.b, 100);
        EXPECT_LT(far.r, near.r - 60);
    }
}

TEST_F(GlRendererTest, TexturesKeepTheirUpsideUpOnMeshes) {
    // Top half red, bottom half blue: a flipped upload would show blue at the top.
    TextureData tex = TextureData::solid(4, 4, {0, 0, 1, 1});
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) tex.set(x, y, {1, 0, 0, 1});
    const TextureId id = renderer().uploadTexture(tex, TextureSampling{false, false, false});
    ASSERT_TRUE(id.valid());
    RenderList list = frontView(64, 64);
    DrawMaterial m = unlit({1, 1, 1, 1});
    m.texture = id;
    list.meshes.push_back({quad_, placed({0, 0, 0}, 3.0f), m});
    draw(list, 64, 64);
    EXPECT_EQ(at(32, 20).r, 255);
    EXPECT_EQ(at(32, 20).b, 0);
    EXPECT_EQ(at(32, 44).b, 255);
    EXPECT_EQ(at(32, 44).r, 0);
    renderer().releaseTexture(id);
}

// The detail value is doubled before it multiplies the colour: 0.5 becomes 1 and leaves white at
// 255, while 0.25 becomes 0.5 and gives 128.
TEST_F(GlRendererTest, DetailTextureAtMidGreyLeavesColourAndDarkGreyDarkens) {
    RenderList list = frontView(64, 64);
    DrawMaterial m = unlit({1, 1, 1, 1});
    const TextureId grey = renderer().uploadTexture(TextureData::solid(2, 2, {0.5f, 0.5f, 0.5f, 1}));
    const TextureId dark = renderer().uploadTexture(TextureData::solid(2, 2, {0.25f, 0.25f, 0.25f, 1}));
    m.detailTexture = grey;
    list.meshes.push_back({quad_, placed({0, 0, 0}, 3.0f), m});
    draw(list, 64, 64);
    EXPECT_NEAR(at(32, 32).g, 255, 2);
    list.meshes[0].material.detailTexture = dark;
    draw(list, 64, 64);
    EXPECT_NEAR(at(32, 32).g, 128, 3);
    renderer().releaseTexture(grey);
    renderer().releaseTexture(dark);
}

TEST_F(GlRendererTest, BlendedMeshesMixOverOpaqueOnesWhateverTheListOrder) {
    RenderList list = frontView(64, 64);
    // Half alpha mixes the layers equally, about 128 of red and 127 of blue. If the glass were
    // drawn in list order, the box behind it would come too late to be mixed in.
    DrawMaterial glass = unlit({1, 0, 0, 0.5f});
    glass.blend = BlendMode::Alpha;
    list.meshes.push_back({quad_, placed({0, 0, 1}, 2.0f), glass});  // listed first, in front
    list.meshes.push_back({box_, placed({0, 0, 0}), unlit({0, 0, 1, 1})});
    draw(list, 64, 64);
    const Rgba c = at(32, 32);
    EXPECT_NEAR(c.r, 128, 3);
    EXPECT_NEAR(c.b, 127, 3);
    // Outside the box the glass is over the white clear colour.
    const Rgba edge = at(32, 21);
    EXPECT_NEAR(edge.r, 255, 2);
    EXPECT_NEAR(edge.g, 128, 3);
}

TEST_F(GlRendererTest, AlphaClipCutsOutTransparentTexels) {
    TextureData tex = TextureData::solid(2, 1, {0, 1, 0, 1});
    tex.set(1, 0, {0, 1, 0, 0});  // right half transparent
    const TextureId id = renderer().uploadTexture(tex, TextureSampling{false, false, false});
    RenderList list = frontView(64, 64);
    DrawMaterial leaf = unlit({1, 1, 1, 1});
    leaf.texture = id;
    leaf.alphaClip = 0.5f;
    list.meshes.push_back({quad_, placed({0, 0, 0}, 3.0f), leaf});
    draw(list, 64, 64);
    EXPECT_EQ(at(20, 32).g, 255);
    // The white background also has a green of 255, so it is the zero red that proves the leaf was
    // drawn on this side.
    EXPECT_EQ(at(20, 32).r, 0);
    EXPECT_EQ(at(44, 32).r, 255) << "clipped texels show the clear colour";
    renderer().releaseTexture(id);
}

TEST_F(GlRendererTest, ThousandInstancesOfOneMeshAndMaterialCostOneDraw) {
    RenderList list = frontView(64, 64, 60.0f);
    for (int i = 0; i < 1000; ++i) {
        DrawMaterial m = unlit({static_cast<float>(i % 7) / 7.0f, 0.5f, 0.5f, 1});  // colour varies per instance
        // The grid reaches x from -20 to 19 and y from -12 to 12. From distance 60 the view
        // extends about 34 units each way, so nothing is culled and all 1000 boxes count.
        list.meshes.push_back({box_, placed({static_cast<float>(i % 40 - 20), static_cast<float>(i / 40 - 12), 0}, 0.5f), m});
    }
    draw(list, 64, 64);
    EXPECT_EQ(renderer().stats().drawCalls, 1u);
    EXPECT_EQ(renderer().stats().meshInstances, 1000u);
    EXPECT_EQ(renderer().stats().triangles, 12000u);

    const TextureId id = renderer().uploadTexture(TextureData::solid(1, 1, {1, 1, 1, 1}));
    // Textured and plain boxes now alternate in the list. Starting a new draw at each change of
    // material would take 1000 draws, so two means the renderer groups by material first.
    for (std::size_t i = 0; i < list.meshes.size(); i += 2) list.meshes[i].material.texture = id;
    draw(list, 64, 64);
    EXPECT_EQ(renderer().stats().drawCalls, 2u) << "two materials, two draws";
    renderer().releaseTexture(id);
}

TEST_F(GlRendererTest, InstancesOutsideTheViewAreCulled) {
    RenderList list = frontView(64, 64);
    list.meshes.push_back({box_, placed({0, 0, 0}), unlit({1, 0, 0, 1})});
    list.meshes.push_back({box_, placed({0, 0, 20}), unlit({1, 0, 0, 1})});    // behind the camera
    list.meshes.push_back({box_, placed({100, 0, 0}), unlit({1, 0, 0, 1})});   // far off to the side
    // At the depth of its centre the view ends at x = 2.89, so the centre is outside, but the left
    // side at 2.8 is in view at the back, where the edge is 3.18. Culling by centre alone would
    // lose it.
    list.meshes.push_back({box_, placed({3.3f, 0, 0}), unlit({1, 0, 0, 1})});  // straddles the right edge
    draw(list, 64, 64);
    EXPECT_EQ(renderer().stats().meshInstances, 2u);
}

TEST_F(GlRendererTest, SpritesFaceTheCameraAndHideBehindGeometry) {
    RenderList list = frontView(64, 64);
    // Looking along -X puts -Z on the right of the screen. The box at z = -0.6 therefore shows at
    // the lower right, and at x = 2 it is nearer the camera than the sprites at x = 0.
    list.camera = RenderCamera::lookAt({5, 0, 0}, {0, 0, 0}, 60.0f, 1.0f, 0.1f, 100.0f);
    Sprite s;
    s.position = {0, 0, 0};
    s.size = {2, 2};
    s.color = {1, 0, 0, 1};
    list.sprites.push_back(s);
    s.position = {0, 1.2f, 0};
    s.size = {1, 1};
    s.color = {0, 1, 0, 1};
    list.sprites.push_back(s);
    // An opaque box in front hides the lower-right of the red sprite.
    list.meshes.push_back({box_, placed({2, -0.6f, -0.6f}, 0.6f), unlit({0, 0, 1, 1})});
    draw(list, 64, 64);
    EXPECT_EQ(at(28, 30).r, 255) << "seen side-on from +X, a world-aligned quad would be invisible";
    EXPECT_EQ(at(32, 16).g, 255);
    EXPECT_EQ(at(40, 42).b, 255);
    EXPECT_EQ(renderer().stats().drawCalls, 2u) << "box, then both sprites in one batch";
    EXPECT_EQ(renderer().stats().sprites, 2u);
}

TEST_F(GlRendererTest, WritePngWritesAFileThatReadsBackAsTheFrame) {
    RenderList list = frontView(48, 32);
    list.meshes.push_back({box_, placed({0, 0, 0}), unlit({1, 0, 0, 1})});
    draw(list, 48, 32);
    const std::string path = (std::filesystem::temp_directory_path() / "trelm_gl_frame.png").string();
    std::filesystem::remove(path);
    ASSERT_TRUE(renderer().writePng(path));

    std::ifstream in(path, std::ios::binary);
    // These bytes hold the 8-byte signature, the length and type of the first chunk, then the
    // width at offset 16 and the height at 20, high byte first.
    std::vector<unsigned char> head(24);
    in.read(reinterpret_cast<char*>(head.data()), 24);
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(std::equal(signature, signature + 8, head.begin()));
    auto be32 = [&](int o) { return (head[o] << 24) | (head[o + 1] << 16) | (head[o + 2] << 8) | head[o + 3]; };
    EXPECT_EQ(be32(16), 48);
    EXPECT_EQ(be32(20), 32);

    int w = 0, h = 0, n = 0;
    // Asking for 4 channels gives the RGBA layout of pixels(), 48 * 32 * 4 = 6144 bytes, so the
    // two can be compared byte for byte. The null check has to end the test before that comparison
    // reads the pointer.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(std::equal(pixels().begin(), pixels().end(), data)) << "file rows are top-down like readPixels";
    stbi_image_free(data);
    std::filesystem::remove(path);
}

TEST_F(GlRendererTest, WritePngReportsAnUnwritablePath) {
    RenderList list = frontView(16, 16);
    draw(list, 16, 16);

    EXPECT_FALSE(renderer().writePng("/nonexistent-dir/frame.png"));
    EXPECT_EQ(log().count("cannot write PNG"), 1u);
}

TEST_F(GlRendererTest, ReadPixelsFollowsTheFrameSize) {
    RenderList list = frontView(40, 20);
    draw(list, 40, 20);
    EXPECT_EQ(pixels().size(), 40u * 20 * 4);
    // Narrower and taller than the first frame, so both buffer size and row width must change:
    // 3200 bytes, then 960. Pixel (7, 29) is the very last one.
    draw(frontView(8, 30), 8, 30);
    EXPECT_EQ(pixels().size(), 8u * 30 * 4);
    EXPECT_EQ(at(7, 29).r, 255);
}

TEST_F(GlRendererTest, BadMeshesAreRefusedAndReleasedOnesDrawNothing) {
    MeshData broken = BasicShapes::box({1, 1, 1});
    // The box has no vertex 9999, so drawing with this index would read past the vertex data;
    // upload has to refuse the mesh and return an invalid id.
    broken.indices.push_back(9999);
    EXPECT_FALSE(renderer().upload(broken).valid());
    EXPECT_FALSE(renderer().upload(MeshData{}).valid());
    EXPECT_EQ(log().count("mesh not uploaded"), 2u);
    EXPECT_FALSE(renderer().uploadTexture(TextureData{}).valid());

    const MeshId temp = renderer().upload(BasicShapes::box({1, 1, 1}));
    renderer().release(temp);
    RenderList list = frontView(32, 32);
    list.meshes.push_back({temp, placed({0, 0, 0}), unlit({1, 0, 0, 1})});
    // Neither id names a live mesh: one was released and no upload here returned the other. The
    // white background keeps green at 255 where a red box would give 0.
    list.meshes.push_back({MeshId{12345}, placed({0, 0, 0}), unlit({1, 0, 0, 1})});
    draw(list, 32, 32);
    EXPECT_EQ(at(16, 16).g, 255);
    EXPECT_EQ(renderer().stats().drawCalls, 0u);
}

}
}
