// Presses that no UI element took reach the scripts of the collider under the pointer.
#include "platform/picking/WorldPointer.h"

#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "support/World.h"

namespace trelm::test {
namespace {

TEST(RayThroughScreenPoint, TheCentreLooksForwardAndTheEdgesSpanTheFieldOfView) {
    const Vec2 screen(1280, 720);
    struct Case {
        const char* name;
        Vec2 point;
        Vec3 direction;  // before normalising, for a 90-degree vertical view
    };
    const float aspect = 1280.0f / 720.0f;
    const Case cases[] = {
        {"centre", {640, 360}, {0, 0, 1}},
        {"top edge", {640, 0}, {0, 1, 1}},
        {"bottom edge", {640, 720}, {0, -1, 1}},
        {"right edge", {1280, 360}, {aspect, 0, 1}},
        {"top left corner", {0, 0}, {-aspect, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WorldRay r = rayThroughScreenPoint(Vec3(1, 2, 3), Quat(1, 0, 0, 0), 90.0f, screen, c.point);
        EXPECT_EQ(r.origin, Vec3(1, 2, 3));
        const Vec3 want = glm::normalize(c.direction);
        EXPECT_NEAR(glm::distance(r.direction, want), 0.0f, 1e-5f);
    }
    // A camera turned to face -X sends its centre ray along -X.
    const WorldRay turned = rayThroughScreenPoint(Vec3(0), quatFromEuler(Vec3(0, -90, 0)), 60.0f, screen, {640, 360});
    EXPECT_NEAR(glm::distance(turned.direction, Vec3(-1, 0, 0)), 0.0f, 1e-5f);
}

// A camera at the origin looking down +Z at two targets ten metres off, one dead ahead and one
// to the right; and a button that can be switched on over the middle of the screen.
class Pointing : public World {
protected:
    void SetUp() override {
        engine.service<UiSystem>();
        engine.service<Renderer>();
        engine.service<PhysicsWorld>();
        engine.service<WorldPointer>();
        load([&](Scene& s) {
            s.create("Eye").addComponent<Camera>().fieldOfView = 60;
            ahead = &s.create("Ahead");
            ahead->transform().setPosition({0, 0, 10});
            ahead->addComponent<BoxCollider>().setSize({2, 2, 2});
            ahead->addComponent<UiProbe>();
            right = &s.create("Right");
            right->transform().setPosition({6, 0, 10});
            GameObject& part = s.create("Part", right);  // the collider on a child reaches the parent
            part.addComponent<BoxCollider>().setSize({2, 2, 2});
            right->addComponent<UiProbe>();
            GameObject& c = canvas(s);
            cover = &centred(s, c, "Cover", {200, 200});
            cover->addComponent<UiProbe>();
            cover->setActive(false);
        });
        frames(1);
        journal().clear();
    }
    void pressAt(Vec2 p) {
        ui().pointerDownAt(p);
        frames(1);
        ui().pointerUpAt(p);
        frames(1);
    }
    GameObject* ahead = nullptr;
    GameObject* right = nullptr;
    GameObject* cover = nullptr;
};

TEST_F(Pointing, APressOverAColliderReachesItsScriptsAndOnlyTheirs) {
    pressAt({640, 360});
    EXPECT_EQ(entries("Ahead:"), (std::vector<std::string>{"Ahead:down"}));
    EXPECT_TRUE(entries("Right:").empty());
    journal().clear();
    // Six metres right at ten metres ahead, through a 60-degree view on 1280x720.
    const float x = 640.0f + 360.0f * (6.0f / 10.0f) / std::tan(glm::radians(30.0f));
    pressAt({x, 360});
    EXPECT_EQ(entries("Right:"), (std::vector<std::string>{"Right:down"}));
    EXPECT_TRUE(entries("Ahead:").empty());
    journal().clear();
    pressAt({640, 40});  // over the sky
    EXPECT_TRUE(entries("Ahead:").empty());
    EXPECT_TRUE(entries("Right:").empty());
}

TEST_F(Pointing, TheUiHasTheFirstClaimOnAPress) {
    cover->setActive(true);
    pressAt({640, 360});
    EXPECT_EQ(entries("Cover:").front(), "Cover:down");
    EXPECT_TRUE(entries("Ahead:").empty());
}

TEST_F(Pointing, ThePressOfTheRealMouseButtonGoesThroughTheSameRoad) {
    input().setPointerPosition({640, 360});
    input().setPointerButton(0, true);
    frames(1);
    input().setPointerButton(0, false);
    frames(1);
    EXPECT_EQ(entries("Ahead:"), (std::vector<std::string>{"Ahead:down"}));
}

}
}
