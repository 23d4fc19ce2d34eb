/*
 * Checks how TouchInput turns finger events into one phase per finger and frame. feed() queues
 * what happened, latch() moves on by a frame and touches() lists the fingers of that frame. Moves
 * between two latches are added up, while a press and its release get a frame each. An ended or
 * cancelled finger is listed once more and then dropped.
 */
#include "platform/input/TouchInput.h"

#include <gtest/gtest.h>

namespace trelm {
namespace {

// Stands for "no finger this frame" in the phase lists below.
constexpr auto kGone = static_cast<TouchPhase>(-1);

// The phase of the first finger over the next `frames` frames.
std::vector<TouchPhase> phasesOver(TouchInput& t, int frames) {
    std::vector<TouchPhase> out;
    for (int i = 0; i < frames; ++i) {
        t.latch();
        out.push_back(t.touches().empty() ? kGone : t.touches()[0].phase);
    }
    return out;
}

// From (10, 10) through (14, 10) to (20, 5) the finger moves by (10, -5) in one frame, while
// pressPosition stays where it came down.
TEST(TouchInputTest, PhasesFollowTheFingerFrameByFrame) {
    TouchInput t;
    t.feed(7, {10, 10}, TouchPhase::Began);
    t.latch();
    ASSERT_EQ(t.touches().size(), 1u);
    EXPECT_EQ(t.touches()[0].phase, TouchPhase::Began);
    EXPECT_EQ(t.touches()[0].fingerId, 7);
    t.latch();
    EXPECT_EQ(t.touches()[0].phase, TouchPhase::Stationary);
    t.feed(7, {14, 10}, TouchPhase::Moved);
    t.feed(7, {20, 5}, TouchPhase::Moved);
    t.latch();
    EXPECT_EQ(t.touches()[0].phase, TouchPhase::Moved);
    EXPECT_EQ(t.touches()[0].deltaPosition, Vec2(10, -5));  // moves between frames add up
    EXPECT_EQ(t.touches()[0].pressPosition, Vec2(10, 10));
    t.feed(7, {20, 5}, TouchPhase::Ended);
    t.latch();
    EXPECT_EQ(t.touches()[0].phase, TouchPhase::Ended);
    t.latch();
    EXPECT_TRUE(t.touches().empty());
}

TEST(TouchInputTest, QuickGesturesBetweenFramesAreNotLost) {
    struct Case {
        const char* what;
        std::vector<std::pair<Vec2, TouchPhase>> events;
        std::vector<TouchPhase> frames;
    };
    using P = TouchPhase;
    // Each entry in frames is the phase after one more latch, with the events all fed before the
    // first. The flick shows no Moved phase, as Began and Ended take up its two frames.
    const Case cases[] = {
        {"tap", {{{1, 1}, P::Began}, {{1, 1}, P::Ended}}, {P::Began, P::Ended, kGone}},
        {"flick", {{{1, 1}, P::Began}, {{9, 1}, P::Moved}, {{9, 1}, P::Ended}}, {P::Began, P::Ended, kGone}},
        {"two taps", {{{1, 1}, P::Began}, {{1, 1}, P::Ended}, {{2, 2}, P::Began}, {{2, 2}, P::Ended}},
         {P::Began, P::Ended, P::Began, P::Ended, kGone}},
        // Lost events: a move with no press starts the finger; a second press ends the first.
        {"move without press", {{{1, 1}, P::Moved}}, {P::Began, P::Stationary}},
        {"press twice", {{{1, 1}, P::Began}, {{2, 2}, P::Began}}, {P::Began, P::Canceled, P::Began}},
        {"end without press", {{{1, 1}, P::Ended}}, {kGone}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        TouchInput t;
        for (const auto& [at, phase] : k.events) t.feed(0, at, phase);
        EXPECT_EQ(phasesOver(t, static_cast<int>(k.frames.size())), k.frames);
    }
}

// The order is that of the presses and not of the ids, so finger 5 stays ahead of finger 2, also
// while both are being cancelled.
TEST(TouchInputTest, FingersKeepTheOrderTheyCameDownIn) {
    TouchInput t;
    t.feed(5, {1, 1}, TouchPhase::Began);
    t.feed(2, {2, 2}, TouchPhase::Began);
    t.latch();
    ASSERT_EQ(t.touches().size(), 2u);
    EXPECT_EQ(t.touches()[0].fingerId, 5);
    EXPECT_EQ(t.touches()[1].fingerId, 2);
    t.cancelAll();
    t.latch();
    EXPECT_EQ(t.touches()[0].phase, TouchPhase::Canceled);
    EXPECT_EQ(t.touches()[1].phase, TouchPhase::Canceled);
    t.latch();
    EXPECT_TRUE(t.touches().empty());
}

}
}
