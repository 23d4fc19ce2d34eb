/*
 * Fills one render list with a fixed street scene, which is then drawn again and again without
 * being rebuilt. The constructor uploads meshes and textures first, because the list refers to
 * them by the ids the renderer returns; the list therefore belongs with that renderer. Sizes,
 * colours and car offsets come from a single seeded generator, so adding, removing or reordering a
 * draw changes everything generated after it. After construction only the camera can change,
 * through setAspect.
 */
#include "CityScene.h"

#include <cstdint>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/BasicShapes.h"

namespace trelm {
namespace {

// Fixed-seed generator so every run draws the same city.
struct Lcg {
    std::uint32_t state = 12345;
    // Returns a value from 0 up to but not including 1. Unsigned wrap-around supplies the modulus,
    // and the top 24 bits are kept because a float holds them exactly, so the result never rounds
    // up to 1. The first call turns the state into 87628868, which gives 342300 / 16777216, about
    // 0.02.
    float next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
};

// Each call multiplies on the right, so a vertex is scaled first, then turned, then moved. The
// scale thus follows the mesh's own axes whatever the yaw.
glm::mat4 placed(Vec3 position, Vec3 scale, float yawDegrees = 0.0f) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
    m = glm::rotate(m, glm::radians(yawDegrees), Vec3(0, 1, 0));
    return glm::scale(m, scale);
}

}

CityScene::CityScene(GlRenderer& renderer, int width, int height) {
    // Building meshes are unit boxes, sized per instance; two carry a painted base band in vertex colour.
    const MeshId block = renderer.upload(BasicShapes::box({1, 1, 1}));
    MeshData bandedData = BasicShapes::box({1, 1, 1});
    // The box is centred on its origin, so this picks the vertices at its foot, and it does so
    // before any instance is scaled to its height.
    for (auto& v : bandedData.vertices)
        if (v.position.y < -0.4f) v.color = {0.6f, 0.55f, 0.5f, 1};
    const MeshId banded = renderer.upload(bandedData);
    const MeshId ground = renderer.upload(BasicShapes::plane(400, 400, 40));
    const MeshId body = renderer.upload(BasicShapes::box({2.0f, 0.8f, 4.2f}));
    const MeshId cabin = renderer.upload(BasicShapes::box({1.8f, 0.7f, 2.0f}));
    const MeshId wheel = renderer.upload(BasicShapes::box({0.3f, 0.7f, 0.7f}));

    const TextureId windows = renderer.uploadTexture(
        TextureData::checker(64, 64, {0.85f, 0.85f, 0.8f, 1}, {0.3f, 0.4f, 0.5f, 1}, 8));
    const TextureId stripes = renderer.uploadTexture(
        TextureData::stripes(64, 64, {0.8f, 0.7f, 0.6f, 1}, {0.35f, 0.3f, 0.3f, 1}, 6, false));
    const TextureId asphalt = renderer.uploadTexture(
        TextureData::valueNoise(128, 128, {0.25f, 0.25f, 0.27f, 1}, {0.4f, 0.4f, 0.42f, 1}, 16, 3, 3));
    const TextureId grain = renderer.uploadTexture(
        TextureData::valueNoise(64, 64, {0.4f, 0.4f, 0.4f, 1}, {0.6f, 0.6f, 0.6f, 1}, 4, 2, 9));

    list_.light.direction = glm::normalize(Vec3(-0.4f, -1.0f, -0.3f));
    list_.light.color = {1, 0.97f, 0.9f, 1};
    list_.light.intensity = 0.9f;
    list_.ambient = {0.35f, 0.37f, 0.42f, 1};
    // Linear fog is half strength at 160, midway between start and end, and complete at 260,
    // inside the camera's far plane of 400. Its colour equals the sky's horizon colour below, so
    // distant buildings fade into the sky.
    list_.fog.mode = FogMode::Linear;
    list_.fog.color = {0.75f, 0.82f, 0.9f, 1};
    list_.fog.start = 60;
    list_.fog.end = 260;

    DrawMaterial groundMat;
    groundMat.texture = asphalt;
    groundMat.detailTexture = grain;
    groundMat.detailScale = {400, 400};
    list_.meshes.push_back({ground, glm::mat4(1.0f), groundMat});

    DrawMaterial windowMat, stripeMat, plainMat;
    windowMat.texture = windows;
    windowMat.textureScale = {3, 6};
    stripeMat.texture = stripes;
    stripeMat.textureScale = {2, 8};
    Lcg rng;
    for (int gx = 0; gx < 20; ++gx) {
        for (int gz = 0; gz < 20; ++gz) {
            // Footprints stay under 11 on a 16 grid, so neighbours keep a gap of at least 5.
            // Heights run from 6 to just under 40, and lifting the centre by half the height
            // stands the building on y 0.
            const float w = 6 + rng.next() * 5, d = 6 + rng.next() * 5, h = 6 + rng.next() * 34;
            const Vec3 pos(static_cast<float>(gx - 10) * 16.0f, h * 0.5f, static_cast<float>(gz - 10) * 16.0f - 40.0f);
            // A step along either axis changes the kind, so adjacent buildings always differ, and
            // each kind gets 100 of the 400. Kinds 2 and 3 share the untextured material and
            // differ by mesh; gx 1, gz 2 gives 13 % 4 = 1, the stripes.
            const int kind = (gx * 7 + gz * 3) % 4;
            DrawMaterial m = kind == 0 ? windowMat : kind == 1 ? stripeMat : plainMat;
            m.color = {0.7f + rng.next() * 0.3f, 0.7f + rng.next() * 0.3f, 0.7f + rng.next() * 0.3f, 1};
            list_.meshes.push_back({kind == 3 ? banded : block, placed(pos, {w, h, d}), m});
        }
    }

    DrawMaterial paint, glass, rubber;
    glass.color = {0.2f, 0.25f, 0.3f, 1};
    rubber.color = {0.08f, 0.08f, 0.08f, 1};
    for (int i = 0; i < 30; ++i) {
        // Buildings sit on multiples of 16, so the extra 8 puts the street midway between two
        // columns: car 0 gets -40 and car 5 gets 40.
        const float street = static_cast<float>(i % 6 - 3) * 16.0f + 8.0f;
        const float along = static_cast<float>(i / 6) * 22.0f - 60.0f + rng.next() * 6.0f;
        const Vec3 base(street + (i % 2 ? 1.8f : -1.8f), 0, along);
        // Odd cars take one side and even cars the other, facing the opposite way. As the street
        // repeats every 6 cars, an even number, all cars of one street share side and heading.
        const float yaw = i % 2 ? 0.0f : 180.0f;
        paint.color = {rng.next(), rng.next(), rng.next(), 1};
        // Parts are placed in the car's own space and carried along by this matrix: at yaw 180 the
        // cabin's -0.3 offset ends up at +0.3 from the base.
        const glm::mat4 frame = placed(base, Vec3(1), yaw);
        list_.meshes.push_back({body, frame * placed({0, 0.75f, 0}, Vec3(1)), paint});
        list_.meshes.push_back({cabin, frame * placed({0, 1.5f, -0.3f}, Vec3(1)), glass});
        for (int k = 0; k < 4; ++k) {
            // The low bit of k picks the side and the high bit the end of the car. Height 0.35 is
            // half the wheel's 0.7, so it just touches the ground.
            const Vec3 at(k % 2 ? 1.0f : -1.0f, 0.35f, k / 2 ? 1.4f : -1.4f);
            list_.meshes.push_back({wheel, frame * placed(at, Vec3(1)), rubber});
        }
    }

    list_.sky.top = {0.3f, 0.5f, 0.85f, 1};
    list_.sky.horizon = {0.75f, 0.82f, 0.9f, 1};

    UiQuad panel;
    panel.rect = {20, 20, 320, 130};
    panel.color = {0.05f, 0.05f, 0.1f, 0.6f};
    list_.ui.push_back(panel);
    UiText title;
    title.rect = {36, 30, 290, 30};
    title.text = "District 7 - Downtown";
    title.fontSize = 22;
    title.color = {1, 1, 1, 1};
    list_.ui.push_back(title);
    UiText info = title;
    info.rect = {36, 64, 290, 50};
    info.text = "Deliver the parcel to the harbour before the timer runs out.";
    info.fontSize = 15;
    info.wrap = true;
    info.color = {0.85f, 0.9f, 1, 1};
    list_.ui.push_back(info);
    UiQuad bar;
    bar.rect = {36, 120, 290, 14};
    bar.color = {0.2f, 0.8f, 0.3f, 1};
    bar.fill = UiFill::Horizontal;
    bar.fillAmount = 0.7f;
    list_.ui.push_back(bar);
    setAspect(width, height);
}

// lookAt yields a whole new camera, so the clear colour is saved and put back around it. The casts
// keep the ratio fractional, 1280 x 720 giving about 1.78 instead of 1; height must not be zero.
void CityScene::setAspect(int width, int height) {
    const Color clear = list_.camera.clear;
    list_.camera = RenderCamera::lookAt({-150, 70, 110}, {0, 0, -40}, 60.0f,
                                        static_cast<float>(width) / static_cast<float>(height), 0.3f, 400.0f);
    list_.camera.clear = clear;
}

}
