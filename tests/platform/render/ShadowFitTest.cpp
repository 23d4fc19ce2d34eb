// Where the sun's shadow map looks, and which instances draw into it: no GL needed.
#include "platform/render/ShadowFit.h"

#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/ShadowBatcher.h"

namespace trelm {
namespace {

// One camera and sun to try the fit with. light points the way the light travels, so the sun lies
// along -light, and its length is not fixed at one.
struct Pose {
    const char* name;
    Vec3 eye, target;
    float fov, aspect;
    Vec3 light;
};

// The straight-down pose aims 0.01 off vertical on purpose: a look-at built on a vertical up
// vector has no defined sideways axis when the view runs exactly along it.
const Pose kPoses[] = {
    {"street view, afternoon sun", {6, 7.5f, -42}, {1, 4, -6}, 55, 16.0f / 9.0f, {-0.4f, -1, -0.3f}},
    {"looking into the sun", {0, 2, 0}, {10, 2, 10}, 60, 16.0f / 9.0f, {-0.5f, -0.4f, -0.5f}},
    {"straight down, sun overhead", {30, 80, -20}, {30, 0, -20.01f}, 90, 1.0f, {0, -1, 0}},
    {"narrow and tall", {-50, 3, 70}, {-40, 3, 20}, 30, 0.5f, {0.2f, -0.9f, 0.1f}},
};

RenderCamera cameraFor(const Pose& p, float farPlane = 300.0f) {
    return RenderCamera::lookAt(p.eye, p.target, p.fov, p.aspect, 0.3f, farPlane);
}

// Corners of the camera's view between the near plane and view depth `far`, in world space.
std::vector<Vec3> sliceCorners(const RenderCamera& c, float far) {
    const glm::mat4 toWorld = glm::inverse(c.view);
    // The projection's diagonal holds the inverse tangents of the half angles. With a 90 degree
    // view and aspect 1 both tangents are 1, so the corners at depth 70 sit 70 to each side of the
    // view axis.
    const float tanY = 1.0f / c.projection[1][1], tanX = 1.0f / c.projection[0][0];
    std::vector<Vec3> out;
    // 0.3 repeats the near plane that cameraFor passes, so change both together. Depths are
    // negated below because view space looks down -Z.
    for (float depth : {0.3f, far})
        for (float sx : {-1.0f, 1.0f})
            for (float sy : {-1.0f, 1.0f})
                out.push_back(Vec3(toWorld * glm::vec4(sx * tanX * depth, sy * tanY * depth, -depth, 1)));
    return out;
}

Vec3 toMapClip(const ShadowView& v, Vec3 world) {
    const glm::vec4 p = v.viewProjection * glm::vec4(world, 1);
    return Vec3(p) / p.w;
}

TEST(ShadowFit, TheMapHoldsTheViewUpToTheShadowDistanceAndCastersTowardsTheSun) {
    ShadowSettings settings;
    // Well short of the 300 far plane, so this distance and not the camera decides how deep the
    // checked slice goes.
    settings.distance = 70;
    for (const Pose& p : kPoses) {
        SCOPED_TRACE(p.name);
        const RenderCamera cam = cameraFor(p);
        const ShadowView v = fitShadowView(cam, p.light, settings);
        for (const Vec3 corner : sliceCorners(cam, settings.distance)) {
            const Vec3 c = toMapClip(v, corner);
            EXPECT_LE(glm::abs(c.x), 1.0f);
            EXPECT_LE(glm::abs(c.y), 1.0f);
            EXPECT_LE(glm::abs(c.z), 1.0f);
            // Something standing up towards the sun from there still lands in the map's depth.
            const Vec3 high = toMapClip(v, corner - glm::normalize(p.light) * (settings.casterReach * 0.95f));
            // Going towards the sun lowers z, so the near side at -1 is the one that could cut a
            // caster off. The 0.95 keeps the probe just inside the promised reach.
            EXPECT_GE(high.z, -1.0f);
        }
        EXPECT_TRUE(std::isfinite(v.texelSize));
        // The map spans a diameter of 2 * radius in world units, spread over mapSize texels.
        EXPECT_NEAR(v.texelSize, 2.0f * v.radius / static_cast<float>(settings.mapSize), 1e-5f);
    }
}

TEST(ShadowFit, MovingTheCameraShiftsTheMapByWholeTexelsAndTurningItKeepsTheScale) {
    const ShadowSettings settings;
    const Pose& p = kPoses[0];
    const ShadowView base = fitShadowView(cameraFor(p), p.light, settings);
    const Vec3 probe(13.7f, 0.4f, -8.2f);  // any fixed point of the world
    const Vec3 at = toMapClip(base, probe);
    // Clip space is 2 wide, so a 1024 map, for example, has texels of about 0.00195.
    const float texel = 2.0f / static_cast<float>(settings.mapSize);  // in clip units
    for (int i = 1; i <= 20; ++i) {
        SCOPED_TRACE(i);
        // Small uneven steps, reaching about (0.74, 0.22, -1.06) at the last one, so the camera
        // itself does not move in neat multiples of a texel.
        const Vec3 step(0.037f * static_cast<float>(i), 0.011f * static_cast<float>(i), -0.053f * static_cast<float>(i));
        const float turn = glm::radians(4.0f * static_cast<float>(i));
        // A w of 0 rotates the look direction without translating it. The distance from eye to
        // target stays the same while the heading turns by up to 80 degrees.
        const Vec3 target = p.eye + step + Vec3(glm::rotate(glm::mat4(1.0f), turn, Vec3(0, 1, 0)) *
                                                 glm::vec4(p.target - p.eye, 0));
        Pose moved = p;
        moved.eye = p.eye + step;
        moved.target = target;
        const ShadowView v = fitShadowView(cameraFor(moved), p.light, settings);
        EXPECT_FLOAT_EQ(v.radius, base.radius) << "the map's scale would swim as the camera turns";
        // The point lands on the same spot within its texel, so a shadow edge through it stays put.
        const Vec3 shift = (toMapClip(v, probe) - at) / texel;
        // A whole number here, whatever its size, means the map slid by full texels. The tolerance
        // of 0.002 texels absorbs float rounding; z is left out because depth is not snapped to
        // the texel grid.
        EXPECT_NEAR(shift.x, std::round(shift.x), 2e-3f);
        EXPECT_NEAR(shift.y, std::round(shift.y), 2e-3f);
    }
}

// The fit should end at the nearer of shadow distance and far plane: 40 in the first case, 100 in
// the second. The radius grows roughly with that depth, giving a ratio near 0.4, hence the bound
// of one half.
TEST(ShadowFit, AShortFarPlaneLimitsTheFitToWhatIsDrawn) {
    ShadowSettings settings;
    settings.distance = 100;
    const Pose& p = kPoses[1];
    const ShadowView nearOnly = fitShadowView(cameraFor(p, 40.0f), p.light, settings);
    const ShadowView full = fitShadowView(cameraFor(p, 300.0f), p.light, settings);
    EXPECT_LT(nearOnly.radius, full.radius * 0.5f);
}

const MeshId kBox{1}, kWheel{2}, kGone{3};
// Indexed by mesh id: centre in xyz, bounding radius in w, with -1 for an id that has no mesh.
// 0.87 is the half diagonal of a unit box, sqrt(3) / 2, rounded up.
const std::vector<glm::vec4> kBounds = {{0, 0, 0, -1}, {0, 0, 0, 0.87f}, {0, 0, 0, 0.5f}, {0, 0, 0, -1}};

MeshInstance at(MeshId mesh, Vec3 position, DrawMaterial m = {}) {
    return {mesh, glm::translate(glm::mat4(1.0f), position), m};
}

// A sun straight overhead over a 40 m square around the origin.
glm::mat4 sunAbove() { return glm::ortho(-20.0f, 20.0f, -20.0f, 20.0f, 0.0f, 100.0f) *
                              glm::lookAt(Vec3(0, 50, 0), Vec3(0), Vec3(0, 0, 1)); }

// Colour and texture do not split a batch, but doubleSided does, so the boxes need two draws and
// the wheels one.
TEST(ShadowBatcher, CastersOfOneMeshShareADrawWhateverTheirMaterials) {
    DrawMaterial red, textured, twoSided;
    red.color = {1, 0, 0, 1};
    textured.texture = TextureId{7};
    twoSided.doubleSided = true;
    // Meshes are interleaved so that grouping has to reorder them: boxes stand at 0, 2 and 3,
    // wheels at 1 and 4.
    const std::vector<MeshInstance> list = {at(kBox, {0, 0, 0}, red), at(kWheel, {1, 0, 0}), at(kBox, {2, 0, 0}, textured),
                                            at(kBox, {3, 0, 0}, twoSided), at(kWheel, {4, 0, 0}, red)};
    ShadowBatcher b;
    b.build(list, sunAbove(), kBounds);
    ASSERT_EQ(b.batches().size(), 3u);
    std::vector<std::pair<std::uint32_t, std::uint32_t>> seen;  // (mesh, count)
    for (const ShadowBatch& s : b.batches()) {
        seen.emplace_back(s.mesh.value, s.count);
        for (std::uint32_t i = s.first; i < s.first + s.count; ++i) {
            // A batch is a range of order(), and order() holds indices into the source list, so
            // instances are reached through both.
            EXPECT_EQ(list[b.order()[i]].mesh, s.mesh);
            EXPECT_EQ(list[b.order()[i]].material.doubleSided, s.doubleSided);
        }
    }
    // Sorted by mesh, with the two single-sided boxes ahead of the double-sided one.
    EXPECT_EQ(seen, (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{1, 2}, {1, 1}, {2, 2}}));
}

TEST(ShadowBatcher, OnlyOpaqueCastingInstancesInsideTheSunsVolumeDrawIntoTheMap) {
    struct Case {
        const char* what;
        MeshInstance instance;
        bool casts;
    };
    DrawMaterial glass, cutOut;
    glass.blend = BlendMode::Alpha;
    cutOut.alphaClip = 0.5f;
    MeshInstance optedOut = at(kBox, {0, 0, 0});
    optedOut.castsShadow = false;
    // Volume cases rest on the box's radius of 0.87. At x = 20.5 it reaches back to 19.63, inside
    // the side at 20; at x = 30 it does not. The sun's eye is at y = 50 with a depth of 100, so
    // the volume ends at y = -50 and a box at -60 is clear of it.
    const Case cases[] = {
        {"plain box", at(kBox, {0, 0, 0}), true},
        {"straddling the volume's side", at(kBox, {20.5f, 0, 0}), true},
        {"outside the volume", at(kBox, {30, 0, 0}), false},
        {"below its far end", at(kBox, {0, -60, 0}), false},
        {"alpha blended", at(kBox, {0, 0, 0}, glass), false},
        {"cut out", at(kBox, {0, 0, 0}, cutOut), false},
        {"opted out", optedOut, false},
        {"mesh released", at(kGone, {0, 0, 0}), false},
        {"no mesh", at(MeshId{}, {0, 0, 0}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShadowBatcher b;
        b.build({c.instance}, sunAbove(), kBounds);
        EXPECT_EQ(b.order().size(), c.casts ? 1u : 0u);
    }
}

// Areas are min x, min y, max x, max y as fractions of the map. The low edge is floored less one
// texel, the high edge raised to a whole texel plus one, then both are clamped. For 0.2 to 0.3 on
// 64 texels: 12.8 gives 11, 19.2 gives 21, so x is 11 and width 10.
TEST(ShadowFit, TheTexelRectangleHoldsTheAreaWithATexelToSpareAndStaysOnTheMap) {
    struct Case {
        const char* name;
        glm::vec4 area;
        int size;
        TexelRect want;
    };
    // Ordered comparisons with NaN are false, so a plain test for min above max would let this
    // area through.
    const float nan = std::nanf("");
    const Case cases[] = {
        {"inside, on texel edges", {0.25f, 0.5f, 0.5f, 0.75f}, 16, {3, 7, 6, 6}},
        {"inside, between edges", {0.2f, 0.55f, 0.3f, 0.56f}, 64, {11, 34, 10, 3}},
        {"over the lower left corner", {-0.2f, -0.1f, 0.125f, 0.125f}, 8, {0, 0, 2, 2}},
        {"over the upper right corner", {0.875f, 0.9375f, 1.3f, 1.2f}, 8, {6, 6, 2, 2}},
        {"a point", {0.5f, 0.5f, 0.5f, 0.5f}, 8, {3, 3, 2, 2}},
        {"empty: nothing moved", {1, 1, 0, 0}, 512, {}},
        {"wholly off the map", {1.5f, 0.2f, 1.8f, 0.4f}, 64, {}},
        {"not a number", {nan, 0, 0.5f, 0.5f}, 64, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TexelRect r = texelRect(c.area, c.size);
        EXPECT_EQ(r.x, c.want.x);
        EXPECT_EQ(r.y, c.want.y);
        EXPECT_EQ(r.width, c.want.width);
        EXPECT_EQ(r.height, c.want.height);
    }
}

}
}
