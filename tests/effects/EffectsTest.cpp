/*
 * Checks the timed scale and hide effects by running scenes at 60 frames a second and reading
 * scale or active state between frames. The tests sit just before and just after a deadline, so
 * frame counts are cumulative from the scene's start or from the latest showing. Two of the
 * effects must start over when their object is switched on again.
 */
#include "effects/FalseThis.h"
#include "effects/ScaleBtnEffect.h"
#include "effects/ScaleIt.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"

namespace trelm::test {
namespace {

using Effects = World;

TEST_F(Effects, APulsingButtonSwingsPastItsTargetAndBackForGoodUntilItsTweensStop) {
    GameObject* button = nullptr;
    load([&](Scene& s) {
        button = &s.create("Button");
        button->addComponent<ScaleBtnEffect>().targetScale = Vec3(1.5f);
    });
    float peak = 0;
    // The peak has to be gathered every frame, because the overshoot is over by the end of the
    // half second.
    for (int i = 0; i < 30; ++i) {  // the first half second
        frames(1);
        peak = std::max(peak, button->transform().localScale().x);
    }
    EXPECT_GT(peak, 1.5f) << "the elastic curve rings past the target";
    EXPECT_NEAR(button->transform().localScale().x, 1.5f, 1e-3f);
    frames(30);
    EXPECT_NEAR(button->transform().localScale().x, 1.0f, 1e-3f) << "and comes back in the next half second";

    // Switching the script off leaves the pulse to the tweens; stopping them ends it.
    button->requireComponent<ScaleBtnEffect>().setEnabled(false);
    // After 60 frames the scale is back at 1, so these 15 frames fall in a new outward swing that
    // started with the script on or off alike.
    frames(15);
    EXPECT_GT(button->transform().localScale().x, 1.2f);
    engine.service<Tweens>().stop(*button);
    // The value is arbitrary, somewhere in mid-swing; what matters is that it no longer changes.
    const float stopped = button->transform().localScale().x;
    frames(30);
    EXPECT_EQ(button->transform().localScale().x, stopped);
}

TEST_F(Effects, APopInPanelGrowsHidesItselfAfterFourSecondsAndGrowsAgainFromFlatWhenShownAgain) {
    GameObject* panel = nullptr;
    load([&](Scene& s) {
        panel = &s.create("Panel");
        panel->transform().setLocalScale(Vec3(0.5f));
        panel->addComponent<ScaleIt>();
    });
    frames(3);
    EXPECT_GT(panel->transform().localScale().x, 0.5f) << "the first showing grows from the scene's own scale";
    // 63 frames in, the growth has ended on exact values, hence the exact comparison.
    frames(60);
    EXPECT_EQ(panel->transform().localScale(), Vec3(0.8f, 0.4f, 1.0f));
    frames(176);  // 3.98 s shown
    EXPECT_TRUE(panel->activeSelf());
    // 241 frames make 4.02 s, just past the four-second limit.
    frames(2);
    EXPECT_FALSE(panel->activeSelf());
    // Hiding also flattens the panel in x and z, which is why the second showing starts below 0.8
    // instead of at full size.
    EXPECT_EQ(panel->transform().localScale(), Vec3(0.0f, 0.4f, 0.0f));

    panel->setActive(true);
    frames(1);
    const Vec3 early = panel->transform().localScale();
    EXPECT_LT(early.x, 0.8f);
    EXPECT_FLOAT_EQ(early.y, 0.4f);
    frames(60);
    EXPECT_EQ(panel->transform().localScale(), Vec3(0.8f, 0.4f, 1.0f));
}

TEST_F(Effects, AMessageHidesItselfFourSecondsAfterEachShowing) {
    GameObject* note = nullptr;
    load([&](Scene& s) {
        note = &s.create("Note");
        note->addComponent<FalseThis>();
    });
    // 239 frames are 3.98 s and two more make 4.02 s, so the hide is pinned to within two frames.
    frames(239);
    EXPECT_TRUE(note->activeSelf());
    frames(2);
    EXPECT_FALSE(note->activeSelf());
    // The same limits hold again from here, so the wait restarts in full with each activation.
    note->setActive(true);
    frames(239);
    EXPECT_TRUE(note->activeSelf());
    frames(2);
    EXPECT_FALSE(note->activeSelf());
}

}
}
