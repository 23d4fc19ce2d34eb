/*
 * Checks how a source position becomes a left and a right gain. attenuation() gives a level from
 * distance alone; gains() combines that level with a pan worked out from the position and
 * orientation last passed to set(). Without a call to set(), the tests rely on a listener at the
 * origin that faces -Z with +X on its right. To test one part alone, the cases hold the other
 * still, for example by keeping sources within the minimum distance.
 */
#include "platform/audio/AudioListener.h"

#include <gtest/gtest.h>

namespace trelm {
namespace {

TEST(AudioListenerTest, AttenuationFallsLinearlyBetweenMinAndMax) {
    struct Case {
        float distance, minD, maxD, expected;
    };
    // Between the limits the level is (max - distance) / (max - min): at 5.5 that is 4.5 / 9 =
    // 0.5, and at 9.1 it is 0.9 / 9 = 0.1.
    const Case cases[] = {
        {0.0f, 1.0f, 10.0f, 1.0f},  {1.0f, 1.0f, 10.0f, 1.0f},   {5.5f, 1.0f, 10.0f, 0.5f},
        {9.1f, 1.0f, 10.0f, 0.1f},  {10.0f, 1.0f, 10.0f, 0.0f},  {500.0f, 1.0f, 10.0f, 0.0f},
        // A hard edge: full level up to the radius, nothing past it.
        {2.0f, 2.0f, 2.0f, 1.0f},   {2.01f, 2.0f, 2.0f, 0.0f},
        // Max below min is treated the same way rather than going negative.
        {3.0f, 2.0f, 1.0f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "d=" << c.distance << " min=" << c.minD << " max=" << c.maxD);
        EXPECT_NEAR(AudioListener::attenuation(c.distance, c.minD, c.maxD), c.expected, 1e-5f);
    }
}

TEST(AudioListenerTest, PanFollowsListenerOrientation) {
    struct Case {
        const char* what;
        Vec3 forward, up, source;
        int side;  // +1 louder right, -1 louder left, 0 even
    };
    const Vec3 y{0, 1, 0};
    // The expected side follows from forward cross up, which points to the listener's right.
    // Facing -Z with +Y up gives +X; turning round or hanging upside down flips it to -X, and
    // facing +X gives +Z.
    const Case cases[] = {
        {"default facing -Z, source +X", {0, 0, -1}, y, {3, 0, 0}, +1},
        {"default facing -Z, source -X", {0, 0, -1}, y, {-3, 0, 0}, -1},
        {"straight ahead", {0, 0, -1}, y, {0, 0, -3}, 0},
        {"straight behind", {0, 0, -1}, y, {0, 0, 3}, 0},
        {"above", {0, 0, -1}, y, {0, 3, 0}, 0},
        {"turned around, source +X", {0, 0, 1}, y, {3, 0, 0}, -1},
        {"facing +X, source +Z", {1, 0, 0}, y, {0, 0, 3}, +1},
        {"upside down, source +X", {0, 0, -1}, {0, -1, 0}, {3, 0, 0}, -1},
        {"front-right diagonal", {0, 0, -1}, y, {2, 0, -2}, +1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AudioListener l;
        l.set({0, 0, 0}, c.forward, c.up);
        // The sources are at most 3 away and the minimum distance is 10, so distance takes nothing
        // off and a difference between the ears is pan alone.
        StereoGain g = l.gains(c.source, 10.0f, 20.0f);
        // The margin of 0.1 keeps a mere rounding difference from counting as a side.
        if (c.side > 0) {
            EXPECT_GT(g.right, g.left + 0.1f);
        } else if (c.side < 0) {
            EXPECT_GT(g.left, g.right + 0.1f);
        } else {
            EXPECT_NEAR(g.left, g.right, 1e-5f);
        }
        // The near ear is never cut below full level inside minDistance.
        EXPECT_NEAR(std::max(g.left, g.right), 1.0f, 1e-5f);
    }
}

TEST(AudioListenerTest, HardSideStillReachesFarEarAndCentreIsFullLevel) {
    AudioListener l;
    StereoGain side = l.gains({5, 0, 0}, 10.0f, 20.0f);
    // The far ear is turned down but not silenced, even with the source directly to one side.
    EXPECT_GT(side.left, 0.1f);
    EXPECT_LT(side.left, 0.5f);
    StereoGain centre = l.gains({0, 0, -5}, 10.0f, 20.0f);
    // Both ears get the full 1.0, unlike a constant-power pan, which would give about 0.71 each in
    // the centre.
    EXPECT_EQ(centre, (StereoGain{1.0f, 1.0f}));
    // A source exactly at the ears has no direction; it must not produce NaN.
    StereoGain here = l.gains({0, 0, 0}, 1.0f, 2.0f);
    EXPECT_EQ(here, (StereoGain{1.0f, 1.0f}));
}

TEST(AudioListenerTest, DistanceAndPanCombineRelativeToListenerPosition) {
    AudioListener l;
    l.set({100, 0, 0}, {0, 0, -1}, {0, 1, 0});
    // 5.5 to the right, half way between 1 and 10.
    StereoGain g = l.gains({105.5f, 0, 0}, 1.0f, 10.0f);
    EXPECT_NEAR(g.right, 0.5f, 1e-5f);
    EXPECT_LT(g.left, g.right);
    // The world origin is 100 away from this listener, far past the maximum of 10. Measuring from
    // the origin instead would give full level.
    EXPECT_EQ(l.gains({0, 0, 0}, 1.0f, 10.0f), (StereoGain{}));
}

TEST(AudioListenerTest, DegenerateBasisKeepsPreviousRight) {
    AudioListener l;
    l.set({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    Vec3 before = l.right();
    // Forward is parallel to up, so their cross product is zero and yields no right direction. The
    // old one stays, while the position is still taken over.
    l.set({1, 2, 3}, {0, 1, 0}, {0, 1, 0});
    EXPECT_EQ(l.right(), before);
    EXPECT_EQ(l.position(), Vec3(1, 2, 3));
    // A zero forward has the same effect: there is nothing to normalise, so the earlier right must
    // stay.
    l.set({0, 0, 0}, {0, 0, 0}, {0, 1, 0});
    EXPECT_EQ(l.right(), before);
}

}
}
