// What the renderer gathers from a scene, headless: the camera that draws, culling and distance.
#include "support/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/BasicShapes.h"

namespace trelm::test {
namespace {

// Tests work on the RenderList that buildList fills, or on the components themselves, so they can
// check what would be drawn without reading a pixel.
class RenderModel : public World {
protected:
    Renderer& renderer() { return engine.service<Renderer>(); }
    // Left at its default place, the camera sits at the origin looking down +Z; the positions in
    // the tests count on that.
    GameObject& camera(Scene& s, const char* name, float priority) {
        GameObject& c = s.create(name);
        c.addComponent<Camera>().priority = priority;
        return c;
    }
    // Each box gets a material of its own but the same cube mesh. The returned component stays
    // valid after load, so tests keep its address and change it later.
    MeshRenderer& box(Scene& s, const char* name, Vec3 at) {
        GameObject& o = s.create(name);
        o.transform().setPosition(at);
        auto& r = o.addComponent<MeshRenderer>();
        r.mesh = cube;
        r.setSharedMaterial(std::make_shared<Material>());
        return r;
    }
    // Builds a fresh list on each call and runs no frame, so a change to a renderer or to the
    // quality counts at once.
    std::size_t gathered() {
        RenderList list;
        renderer().buildList(list);
        return list.meshes.size();
    }
    MeshPtr cube = std::make_shared<Mesh>("cube", BasicShapes::box(Vec3(1.0f)));
};

TEST_F(RenderModel, TheHighestPriorityActiveCameraDraws) {
    GameObject* high = nullptr;
    load([&](Scene& s) {
        camera(s, "Low", 0);
        high = &camera(s, "High", 5);
    });
    // The camera is chosen anew on each call: switching High off hands over to Low with no frame
    // in between.
    EXPECT_EQ(renderer().activeCamera()->gameObject().name(), "High");
    high->setActive(false);
    EXPECT_EQ(renderer().activeCamera()->gameObject().name(), "Low");
}

// The scene has no Light, so no shadow can bring the box behind the camera into the list; it stays
// out of all three counts.
TEST_F(RenderModel, MeshesOutOfViewOrPastTheirDistanceAreLeftOut) {
    MeshRenderer* far = nullptr;
    MeshRenderer* hidden = nullptr;
    load([&](Scene& s) {
        camera(s, "Camera", 0);            // at the origin, looking down +Z
        box(s, "Ahead", {0, 0, 10});
        box(s, "Behind", {0, 0, -10});    // outside the view
        far = &box(s, "Far", {0, 0, 200});
        far->maxDistance = 150;
        hidden = &box(s, "Off", {0, 0, 20});
    });
    hidden->setEnabled(false);
    EXPECT_EQ(gathered(), 1u);  // only "Ahead"
    // The box is 200 m off: past a limit of 150, inside one of 250. The camera's own far plane has
    // to lie beyond it too.
    far->maxDistance = 250;
    EXPECT_EQ(gathered(), 2u);
    hidden->setEnabled(true);
    EXPECT_EQ(gathered(), 3u);
}

TEST_F(RenderModel, AClonedRendererGetsItsOwnCopyOfAnOwnMaterial) {
    MeshRenderer* original = nullptr;
    load([&](Scene& s) { original = &box(s, "Car", {0, 0, 5}); });
    // Asking for material() gives the renderer its own copy, so the red goes there and not into
    // the shared material.
    original->material().setColor({1, 0, 0, 1});
    GameObject& copy = engine.instantiate(original->gameObject());
    MeshRenderer& r = *copy.getComponent<MeshRenderer>();
    // If the clone had taken over the original's own material instead of copying it, this green
    // would show on the original as well.
    r.material().setColor({0, 1, 0, 1});
    EXPECT_EQ(original->material().color(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(r.sharedMaterial(), original->sharedMaterial());  // the shared one stays shared
}

TEST_F(RenderModel, ParticlesEmitAtTheirRateLiveTheirLifeAndStop) {
    ParticleSystem* fire = nullptr;
    load([&](Scene& s) {
        camera(s, "Camera", 0);
        GameObject& o = s.create("Fire");
        o.transform().setPosition({0, 0, 10});
        fire = &o.addComponent<ParticleSystem>();
        fire->emissionRate = 30;
        fire->lifetime = 0.5f;
        fire->burst = 10;
        fire->startColor = {1, 0.5f, 0, 1};
        fire->endColor = {1, 0, 0, 0};
    });
    frames(1);  // plays on wake: the burst comes out at once
    EXPECT_GE(fire->particles().size(), 10u);
    frames(59);  // a second in: the burst is gone, about half a second's worth is alive
    // 30 a second living 0.5 s makes 15 alive at a time; the 10 of the burst died half a second
    // ago.
    EXPECT_NEAR(static_cast<double>(fire->particles().size()), 15.0, 2.0);
    RenderList list;
    renderer().buildList(list);
    EXPECT_EQ(list.sprites.size(), fire->particles().size());
    fire->stop();
    EXPECT_TRUE(fire->isPlaying());  // the live ones finish their life
    // 31 frames are just over the 0.5 s lifetime, so even a particle born right before stop() is
    // gone.
    frames(31);
    EXPECT_FALSE(fire->isPlaying());
}

TEST_F(RenderModel, TheQualitySettingSwitchesShadowsAndSmoothEdgesInTheFrame) {
    Light* sun = nullptr;
    load([&](Scene& s) {
        camera(s, "Camera", 0);
        box(s, "Ahead", {0, 0, 10});
        GameObject& o = s.create("Sun");
        o.transform().setEulerAngles({50, -35, 0});
        sun = &o.addComponent<Light>();
    });
    // One row per way of losing the shadows. They need all three of the quality setting, the
    // scene's switch and a sun with some intensity, while smooth edges follow the quality alone.
    struct Case {
        const char* what;
        RenderQuality quality;
        bool sceneShadows;
        float sunIntensity;
        bool shadows, smooth;
    };
    RenderQuality noShadows = Renderer::defaultQuality;
    noShadows.shadows = false;
    const Case cases[] = {
        {"default", Renderer::defaultQuality, true, 1, true, true},
        {"low", Renderer::lowQuality, true, 1, false, false},
        {"shadows off in the settings", noShadows, true, 1, false, true},
        {"shadows off in the scene", Renderer::defaultQuality, false, 1, false, true},
        {"sun gone dark", Renderer::defaultQuality, true, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every row sets all three inputs, because the renderer and the sun carry over from the
        // row before.
        renderer().setQuality(c.quality);
        renderer().shadows.enabled = c.sceneShadows;
        sun->intensity = c.sunIntensity;
        RenderList list;
        renderer().buildList(list);
        EXPECT_EQ(list.shadows.enabled, c.shadows);
        EXPECT_EQ(list.antialiasing, c.smooth);
    }
}

TEST_F(RenderModel, DrawDistanceScaleStretchesEveryLimitedRendererAndPullsFarPlaneAndFogIn) {
    load([&](Scene& s) {
        camera(s, "Camera", 0).getComponent<Camera>()->farClip = 400;
        // No limit of its own, so this one is counted at every scale, as long as the far plane
        // stays beyond 10 m.
        box(s, "Near", {0, 0, 10});
        box(s, "Tree", {0, 0, 90}).maxDistance = 100;
        box(s, "Lamp", {0, 0, 130}).maxDistance = 100;
    });
    renderer().fog = {FogMode::Linear, {1, 1, 1, 1}, 100, 300, 0.01f};
    // Starts from the default quality each time, so one scale never builds on another.
    const auto view = [&](float scale) {
        RenderQuality q = Renderer::defaultQuality;
        q.drawDistanceScale = scale;
        renderer().setQuality(q);
        RenderList list;
        renderer().buildList(list);
        return list;
    };
    EXPECT_EQ(view(1.0f).meshes.size(), 2u);
    EXPECT_EQ(view(0.6f).meshes.size(), 1u) << "the tree at 90 m is past 60 m";
    EXPECT_EQ(view(1.5f).meshes.size(), 3u) << "the lamp at 130 m is inside 150 m";

    const RenderList half = view(0.5f);
    const glm::mat4& p = half.camera.projection;
    // In a perspective matrix with near n and far f, p[3][2] is -2fn / (f - n) and p[2][2] + 1 is
    // -2n / (f - n), so the quotient is f: here 400 * 0.5 = 200.
    EXPECT_NEAR(p[3][2] / (p[2][2] + 1.0f), 200.0f, 0.5f) << "far plane";
    EXPECT_FLOAT_EQ(half.fog.start, 50);
    EXPECT_FLOAT_EQ(half.fog.end, 150);
    // Density goes the other way from the distances: 0.01 / 0.5 = 0.02, as thick at half the
    // distance as before at the whole.
    EXPECT_FLOAT_EQ(half.fog.density, 0.02f);
    const RenderList far = view(2.0f);
    EXPECT_NEAR(far.camera.projection[3][2] / (far.camera.projection[2][2] + 1.0f), 400.0f, 0.5f)
        << "a longer reach draws more scenery but keeps the view the scene set";
    EXPECT_FLOAT_EQ(far.fog.end, 300);
    // Nonsense from a settings file draws as the default, never as nothing.
    EXPECT_EQ(view(std::nanf("")).meshes.size(), 2u);
    // A negative scale counts as a very short reach: the tree and the lamp go, the box at 10 m
    // stays.
    EXPECT_EQ(view(-3.0f).meshes.size(), 1u);
}

TEST_F(RenderModel, AMeshOutOfViewStillCastsIntoItWhileShadowsAreOn) {
    MeshRenderer* behind = nullptr;
    load([&](Scene& s) {
        camera(s, "Camera", 0);  // at the origin, looking down +Z
        box(s, "Ahead", {0, 0, 10});
        behind = &box(s, "Tower", {0, 0, -8});
        behind->gameObject().transform().setLocalScale({4, 40, 4});
        // The sun low behind the camera: the tower's shadow falls forward into the view.
        GameObject& o = s.create("Sun");
        // Light falls half a metre for every metre forward, so a point more than 4 m up the tower
        // at z = -8 throws its shadow past the camera at z = 0.
        o.transform().lookAt(Vec3(0, -0.5f, 1));
        o.addComponent<Light>();
    });
    EXPECT_EQ(gathered(), 2u);
    RenderList list;
    renderer().buildList(list);
    EXPECT_TRUE(list.meshes.back().castsShadow);
    behind->castShadows = false;
    // With nothing to cast, the tower is just a mesh out of view and is culled, as it is under the
    // low quality, which has no shadows.
    EXPECT_EQ(gathered(), 1u);
    behind->castShadows = true;
    renderer().setQuality(Renderer::lowQuality);
    EXPECT_EQ(gathered(), 1u);
    // Shadows have to be on again here, or the next count would be 1 whatever the distance.
    renderer().setQuality(Renderer::defaultQuality);
    // At the same slope, a point would have to be 200 m up to throw a shadow as far as the camera.
    behind->gameObject().transform().setPosition({0, 0, -400});  // too far behind to reach the view
    EXPECT_EQ(gathered(), 1u);
}

TEST_F(RenderModel, ATransparentMaterialThatLetsNothingThroughIsDrawnOpaqueButStillCastsNoShadow) {
    MeshData tintedData = BasicShapes::box(Vec3(1.0f));
    // One vertex in the whole box is enough to keep it blended.
    tintedData.vertices[3].color.a = 0.5f;
    const MeshPtr tinted = std::make_shared<Mesh>("half see-through", std::move(tintedData));
    // Every texel here is opaque, yet the row using it expects blending: having a picture decides,
    // not what is in it.
    const TexturePtr picture = std::make_shared<Texture>("picture", TextureData::solid(2, 2, {1, 1, 1, 1}));
    struct Case {
        const char* name;
        float alpha;
        bool textured, vertexAlpha;
        BlendMode want;
    };
    const Case cases[] = {
        {"full alpha everywhere", 1.0f, false, false, BlendMode::Opaque},
        {"a see-through colour", 0.6f, false, false, BlendMode::Alpha},
        {"a picture, whose texels may be see-through", 1.0f, true, false, BlendMode::Alpha},
        {"one see-through vertex", 1.0f, false, true, BlendMode::Alpha},
    };
    MeshRenderer* glass = nullptr;
    load([&](Scene& s) {
        camera(s, "Camera", 0);
        glass = &box(s, "Glass", {0, 0, 10});
        // With a sun in the scene shadows are on, so a castsShadow of false comes from the
        // material and not from the quality or the lack of a light.
        GameObject& o = s.create("Sun");
        o.transform().lookAt(Vec3(0, -1, 0.3f));
        o.addComponent<Light>();
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new material for each row, and the mesh set either way below, so no texture or vertex
        // colour lingers from the row before.
        auto m = std::make_shared<Material>("Glass");
        m->transparent = true;
        m->setColor({0.3f, 0.4f, 0.5f, c.alpha});
        if (c.textured) m->setMainTexture(picture);
        glass->setSharedMaterial(m);
        glass->mesh = c.vertexAlpha ? tinted : cube;
        RenderList list;
        renderer().buildList(list);
        ASSERT_EQ(list.meshes.size(), 1u);
        EXPECT_EQ(list.meshes[0].material.blend, c.want);
        EXPECT_FALSE(list.meshes[0].castsShadow) << "glass never darkened the ground";
    }
}

TEST_F(RenderModel, ParticleAmountScalesRatesAndBursts) {
    ParticleSystem* sparks = nullptr;
    load([&](Scene& s) {
        camera(s, "Camera", 0);
        GameObject& o = s.create("Sparks");
        o.transform().setPosition({0, 0, 10});
        sparks = &o.addComponent<ParticleSystem>();
        sparks->emissionRate = 60;
        sparks->lifetime = 5;
        sparks->burst = 20;
        // Otherwise a burst would come out on load, before the loop has set an amount.
        sparks->playOnAwake = false;
    });
    for (const float amount : {1.0f, 0.5f, 0.0f}) {
        SCOPED_TRACE(amount);
        RenderQuality q = Renderer::defaultQuality;
        q.particleAmount = amount;
        renderer().setQuality(q);
        sparks->stop();
        // 400 frames are about 6.7 s, longer than the 5 s lifetime. Without this drain, the
        // particles of the previous amount would be counted with the new ones.
        frames(400);  // the last ones die out
        ASSERT_FALSE(sparks->isPlaying());
        sparks->play();
        frames(1);
        // 20 from the burst and 60 / 60 = 1 from the first frame. At half that is 10.5, so the
        // tolerance lets it round either way.
        EXPECT_NEAR(static_cast<double>(sparks->particles().size()), 21.0 * amount, 1.0) << "the burst and a frame";
        frames(59);
        // 20 + 60 = 80; none has died yet, since they live 5 s.
        EXPECT_NEAR(static_cast<double>(sparks->particles().size()), 80.0 * amount, 2.0) << "the burst and a second";
    }
}

}
}
