/*
 * Checks the Tweens service and its easing curves by running the engine in steps of 1/60 s and
 * reading the object's scale. A tween test loads a scene, hands a tween to scaleTo and advances
 * with frames; completions arrive as calls by name, which a Probe records in the journal as
 * object:name. The curve tests call ease directly and need no scene.
 */
#include "support/World.h"
#include "platform/tween/Tweens.h"

namespace trelm::test {
namespace {

using TweenTest = World;

TEST_F(TweenTest, BackEaseOutOvershootsThenSettlesAndCallsTheCompletionByName) {
    GameObject* panel = nullptr;
    load([&](Scene& s) {
        panel = &s.create("Panel");
        panel->addComponent<Probe>();
        // The tween starts from the scale it finds, so 0 is set first; from the default 1 there
        // would be nothing to move.
        panel->transform().setLocalScale(Vec3(0));
    });
    engine.service<Tweens>().scaleTo(*panel, Vec3(1), 0.6f, Ease::EaseOutBack, 0, "Ping");
    float peak = 0;
    for (int i = 0; i < 35; ++i) {  // 0.583 s of 0.6
        frames(1);
        peak = std::max(peak, panel->transform().localScale().x);
    }
    EXPECT_GT(peak, 1.05f);
    EXPECT_TRUE(entries("Panel:Ping").empty());
    frames(10);
    EXPECT_FLOAT_EQ(panel->transform().localScale().x, 1.0f);
    EXPECT_EQ(entries("Panel:Ping").size(), 1u);
    EXPECT_EQ(engine.service<Tweens>().count(*panel), 0u);
}

TEST_F(TweenTest, CurvesHitTheirStandardValues) {
    // The standard back curve gives 1 - 2.70158 * 0.125 + 1.70158 * 0.25 = 1.0876975 halfway.
    // Ease-in is the same curve turned round, so its value is 1 minus that.
    EXPECT_NEAR(ease(Ease::EaseOutBack, 0.5f), 1.0876975f, 1e-5f);
    EXPECT_NEAR(ease(Ease::EaseInBack, 0.5f), -0.0876975f, 1e-5f);
    EXPECT_NEAR(ease(Ease::Linear, 0.25f), 0.25f, 1e-6f);
    for (Ease e : {Ease::EaseOutBack, Ease::EaseInBack, Ease::EaseOutElastic, Ease::EaseInOutSine}) {
        EXPECT_NEAR(ease(e, 0.0f), 0.0f, 1e-5f);
        EXPECT_NEAR(ease(e, 1.0f), 1.0f, 1e-5f);
    }
    // Elastic ease-out rings past the target with a period of 0.3 of the duration.
    EXPECT_GT(ease(Ease::EaseOutElastic, 0.15f), 1.0f);
}

TEST_F(TweenTest, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
    // Relies on the enum running from 0 without gaps to EaseOutBounce as its last value; a curve
    // added after that would go untested here.
    for (int i = 0; i <= static_cast<int>(Ease::EaseOutBounce); ++i) {
        const Ease e = static_cast<Ease>(i);
        EXPECT_EQ(ease(e, 0.0f), 0.0f) << "curve " << i;
        EXPECT_EQ(ease(e, 1.0f), 1.0f) << "curve " << i;
        EXPECT_EQ(ease(e, -0.5f), 0.0f) << "curve " << i;
        EXPECT_EQ(ease(e, 1.5f), 1.0f) << "curve " << i;
    }
    // The exponential curves only approach their ends on the way.
    EXPECT_GT(ease(Ease::EaseInExpo, 0.001f), 0.0f);
    EXPECT_LT(ease(Ease::EaseOutExpo, 0.999f), 1.0f);
}

TEST_F(TweenTest, ACompletionWhoseTargetWasDestroyedGoesNowhere) {
    for (const bool removedFirst : {true, false}) {
        SCOPED_TRACE(removedFirst ? "target removed a frame before" : "target destroyed in the completing frame");
        GameObject* panel = nullptr;
        GameObject* listener = nullptr;
        load([&](Scene& s) {
            panel = &s.create("Panel");
            panel->addComponent<Probe>();
            listener = &s.create("Listener");
            listener->addComponent<Probe>();
        });
        ScaleTween t;
        t.to = Vec3(2);
        t.seconds = 0.5f;
        t.onComplete = "Ping";
        t.completeTarget = *listener;
        engine.service<Tweens>().scaleTo(*panel, t);
        // Both orders finish the tween at about frame 30, which is 0.5 s: 1 + 29 frames when the
        // listener goes first, or 29 and then the first of the last five.
        if (removedFirst) {
            engine.destroy(*listener);
            frames(1);
        }
        journal().clear();
        frames(29, 1.0 / 60);
        if (!removedFirst) engine.destroy(*listener);
        frames(5);
        EXPECT_FLOAT_EQ(panel->transform().localScale().x, 2.0f);
        // Panel carries a Probe too, so a completion that fell back to the tweened object would
        // show up here.
        EXPECT_TRUE(entries("Panel:Ping").empty());
        EXPECT_TRUE(entries("Listener:Ping").empty());
        EXPECT_EQ(logged("ends with 'Ping'"), 0u);
    }
}

TEST_F(TweenTest, DelayPingPongAndStop) {
    GameObject* button = nullptr;
    load([&](Scene& s) { button = &s.create("Button"); });
    ScaleTween t;
    t.to = Vec3(2);
    t.seconds = 0.5f;
    t.delay = 0.25f;
    t.loop = TweenLoop::PingPong;
    engine.service<Tweens>().scaleTo(*button, t);
    frames(15);  // 0.25 s: still waiting
    EXPECT_FLOAT_EQ(button->transform().localScale().x, 1.0f);
    frames(30);  // at the far end
    EXPECT_NEAR(button->transform().localScale().x, 2.0f, 0.05f);
    // The delay counts once, before the first leg: 15 + 30 + 30 frames bring the scale back to its
    // start. Waiting again at the far end would leave it well short of that.
    frames(30);  // back again
    EXPECT_NEAR(button->transform().localScale().x, 1.0f, 0.05f);
    engine.service<Tweens>().stop(*button);
    const float held = button->transform().localScale().x;
    frames(20);
    EXPECT_FLOAT_EQ(button->transform().localScale().x, held);
}

TEST_F(TweenTest, TweenOfAnInactiveObjectWaitsForIt) {
    GameObject* panel = nullptr;
    load([&](Scene& s) { panel = &s.create("Panel"); });
    panel->setActive(false);
    engine.service<Tweens>().scaleTo(*panel, Vec3(3), 0.1f);
    // Five times the tween's length, so it would have finished if time counted while the object is
    // inactive.
    frames(30);
    EXPECT_FLOAT_EQ(panel->transform().localScale().x, 1.0f);
    panel->setActive(true);
    frames(30);
    EXPECT_FLOAT_EQ(panel->transform().localScale().x, 3.0f);
}

TEST_F(TweenTest, CompletionNobodyDeclaresIsLogged) {
    GameObject* panel = nullptr;
    load([&](Scene& s) { panel = &s.create("Panel"); });
    engine.service<Tweens>().scaleTo(*panel, Vec3(2), 0.1f, Ease::Linear, 0, "FalseIt");
    frames(10);
    EXPECT_EQ(errorsAbout({"'Panel'", "'FalseIt'"}), 1u);
}

}
}
