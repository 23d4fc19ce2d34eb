/*
 * Checks the two calculations behind floating texts: how far a text has risen and faded at a given
 * age, and which screen pixel a world point falls on. The motion is compared with a table of
 * worked values. The projection is compared with the matrices that the renderer builds for the
 * same camera, so the two cannot drift apart unnoticed.
 */
#include "platform/packages/floatingtext/FloatingTextMath.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

namespace trelm {
namespace {

TEST(FloatMotion, RisesQuicklyThenSlowsAndFadesOverTheEndOfItsLife) {
    // The rise is 80 x (1 - (1 - t) squared): at 0.25 that is 80 x 0.4375 = 35. Alpha holds at 1
    // until 0.4 and then falls evenly: at 0.7 it is 0.3 / 0.6 = 0.5.
    const FloatMotion m{80.0f, 1.0f, 0.4f};
    struct Case {
        float age, rise, alpha;
        bool done;
    } cases[] = {
        {0.0f, 0.0f, 1.0f, false}, {0.25f, 35.0f, 1.0f, false}, {0.4f, 51.2f, 1.0f, false},
        {0.7f, 72.8f, 0.5f, false}, {0.99f, 79.992f, 0.01667f, false}, {1.0f, 80.0f, 0.0f, true}, {3.0f, 80.0f, 0.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.age);
        const FloatState s = floatAt(m, c.age);
        EXPECT_NEAR(s.rise, c.rise, 1e-3f);
        EXPECT_NEAR(s.alpha, c.alpha, 1e-3f);
        EXPECT_EQ(s.done, c.done);
    }
    // No life at all is over at once; fading from the start fades all the way.
    EXPECT_TRUE(floatAt({80.0f, 0.0f, 0.4f}, 0.0f).done);
    // Half of a life of 2 with the fade starting at 0 leaves half the alpha.
    EXPECT_NEAR(floatAt({80.0f, 2.0f, 0.0f}, 1.0f).alpha, 0.5f, 1e-5f);
}

// The renderer's own matrices are the reference: a text must sit on the pixel its object is drawn at.
TEST(WorldToScreen, LandsWhereTheRendererDrawsThePoint) {
    Engine engine;
    GameObject& o = engine.createObject("Camera");
    auto& cam = o.addComponent<Camera>();
    cam.fieldOfView = 55;
    Renderer& renderer = engine.service<Renderer>();
    const Vec2 screen(1280, 720);
    struct Pose {
        Vec3 at, euler;
    } poses[] = {{{0, 0, 0}, {0, 0, 0}}, {{10, 6, -30}, {15, 40, 0}}, {{-5, 50, 5}, {70, -120, 10}}};
    const Vec3 points[] = {{0, 0, 20}, {3, -2, 12}, {-8, 30, 60}, {14, 2, -10}};
    for (const Pose& pose : poses) {
        o.transform().setPosition(pose.at);
        o.transform().setEulerAngles(pose.euler);
        RenderList list;
        // The list takes its camera matrices from the scene, so it has to be built after the pose
        // is set.
        renderer.buildList(list);
        const glm::mat4 clipFromWorld = list.camera.projection * list.camera.view;
        const ScreenCamera sc{pose.at, o.transform().rotation(), cam.fieldOfView, cam.nearClip, screen};
        for (const Vec3& p : points) {
            SCOPED_TRACE(testing::Message() << "pose " << pose.euler.y << " point " << p.x << " " << p.y << " " << p.z);
            const glm::vec4 clip = clipFromWorld * glm::vec4(p, 1);
            const auto got = worldToScreen(sc, p);
            // In a perspective projection clip w is the depth ahead of the camera, so this covers
            // points behind it as well as those too near.
            if (clip.w <= cam.nearClip) {
                EXPECT_FALSE(got) << "behind the camera";
                continue;
            }
            ASSERT_TRUE(got);
            EXPECT_NEAR(got->x, (clip.x / clip.w * 0.5f + 0.5f) * screen.x, 0.05f);
            // Clip space has y up and the screen has y down, hence the minus: clip y of 1 becomes
            // pixel 0.
            EXPECT_NEAR(got->y, (0.5f - clip.y / clip.w * 0.5f) * screen.y, 0.05f);
        }
    }
    // Straight ahead is the middle of the screen; the top of the view is its top edge.
    const ScreenCamera level{{0, 0, 0}, Quat(1, 0, 0, 0), 60.0f, 0.3f, screen};
    EXPECT_NEAR(worldToScreen(level, {0, 0, 10})->x, 640, 1e-3f);
    // Half of the 60 degree view is 30, so a point 10 ahead and 5.77 up lies on the top edge.
    EXPECT_NEAR(worldToScreen(level, {0, 10 * std::tan(glm::radians(30.0f)), 10})->y, 0, 1e-2f);
    EXPECT_FALSE(worldToScreen(level, {0, 0, 0.1f})) << "nearer than the near clip";
}

}
}
