// The showcase's practice targets take a click on their collider: a press that no button takes
// goes from the camera through the pointer into the world.
#include <gtest/gtest.h>

#include "combat/Block.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/picking/WorldPointer.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiSystem.h"
#include "scenes/BuildList.h"
#include "scenes/StoredSettings.h"
#include "support/GameData.h"

namespace trelm {
namespace {

constexpr int kShowcase = 5;

class Gallery : public ::testing::Test {
protected:
    Gallery() {
        engine.log().setEcho(false);
        engine.service<Input>();
        engine.service<UiSystem>().setScreenSize(screen);
        engine.service<Renderer>();
        engine.service<PhysicsWorld>();
        engine.service<WorldPointer>();
        test::useSourceContent(engine);
        engine.setBuildList(withStoredSettings(buildList()));
        engine.loadSceneNow(kShowcase);
        frames(3);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(1.0 / 60.0);
    }
    // Where `world` shows on screen through the drawing camera, in pixels from the top left.
    Vec2 onScreen(Vec3 world) {
        const Camera* cam = engine.service<Renderer>().activeCamera();
        const Transform& t = cam->gameObject().transform();
        const Vec3 local = glm::inverse(t.rotation()) * (world - t.position());
        const float tanHalf = std::tan(glm::radians(cam->fieldOfView) * 0.5f);
        const float ndcX = local.x / (local.z * tanHalf * (screen.x / screen.y));
        const float ndcY = local.y / (local.z * tanHalf);
        return {(ndcX + 1.0f) * 0.5f * screen.x, (1.0f - ndcY) * 0.5f * screen.y};
    }
    void clickAt(Vec2 p) {
        Input& in = engine.service<Input>();
        in.setPointerPosition(p);
        in.setPointerButton(0, true);
        frames(1);
        in.setPointerButton(0, false);
        frames(1);
    }
    Engine engine;
    Vec2 screen{1280, 720};
};

TEST_F(Gallery, AClickOnATargetHitsItAndAClickBesideItDoesNot) {
    GameObject* target = engine.find("Gallery/Target2").get();
    ASSERT_NE(target, nullptr);
    Block& block = target->requireComponent<Block>();
    const int full = block.health;
    const Vec3 face = target->transform().position() + Vec3(0, 1.8f, 0);
    const Vec2 at = onScreen(face);
    ASSERT_GT(at.x, 0.0f);
    ASSERT_LT(at.x, screen.x);
    // Each click deals 0 to 99, so five of them leave a mark.
    for (int i = 0; i < 5; ++i) clickAt(at);
    EXPECT_EQ(engine.log().count("Target2 was dealt "), 5u);
    EXPECT_LT(block.health, full);
    EXPECT_EQ(engine.find("Gallery/Target1")->requireComponent<Block>().health, full);
    // Well above the board: only sky and buildings, which take no presses.
    const int now = block.health;
    clickAt(onScreen(face + Vec3(0, 4, 0)));
    EXPECT_EQ(block.health, now);
}

}
}
