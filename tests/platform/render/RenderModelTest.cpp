// What the renderer gathers from a scene, headless: the camera that draws, culling and distance.
#include "support/World.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/BasicShapes.h"

namespace trelm::test {
namespace {

class RenderModel : public World {
protected:
    Renderer& renderer() { return engine.service<Renderer>(); }
    GameObject& camera(Scene& s, const char* name, float priority) {
        GameObject& c = s.create(name);
        c.addComponent<Camera>().priority = priority;
        return c;
    }
    MeshRenderer& box(Scene& s, const char* name, Vec3 at) {
        GameObject& o = s.create(name);
        o.transform().setPosition(at);
        auto& r = o.addComponent<MeshRenderer>();
        r.mesh = cube;
        r.setSharedMaterial(std::make_shared<Material>());
        return r;
    }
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
    EXPECT_EQ(renderer().activeCamera()->gameObject().name(), "High");
    high->setActive(false);
    EXPECT_EQ(renderer().activeCamera()->gameObject().name(), "Low");
}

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
    far->maxDistance = 250;
    EXPECT_EQ(gathered(), 2u);
    hidden->setEnabled(true);
    EXPECT_EQ(gathered(), 3u);
}

TEST_F(RenderModel, AClonedRendererGetsItsOwnCopyOfAnOwnMaterial) {
    MeshRenderer* original = nullptr;
    load([&](Scene& s) { original = &box(s, "Car", {0, 0, 5}); });
    original->material().setColor({1, 0, 0, 1});
    GameObject& copy = engine.instantiate(original->gameObject());
    MeshRenderer& r = *copy.getComponent<MeshRenderer>();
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
    EXPECT_NEAR(static_cast<double>(fire->particles().size()), 15.0, 2.0);
    RenderList list;
    renderer().buildList(list);
    EXPECT_EQ(list.sprites.size(), fire->particles().size());
    fire->stop();
    EXPECT_TRUE(fire->isPlaying());  // the live ones finish their life
    frames(31);
    EXPECT_FALSE(fire->isPlaying());
}

}
}
