#include "platform/input/FingerSlots.h"

#include <gtest/gtest.h>

namespace trelm {
namespace {

TEST(FingerSlots, FingersGetTheLowestFreeSmallNumberWhateverTheirPlatformIds) {
    FingerSlots slots(9);  // 9 is the mouse's finger
    constexpr std::int64_t screen = 0x7fffffff00000001, pad = -5;
    // Large ids, and the same finger id on two devices: three fingers, three numbers.
    EXPECT_EQ(slots.slot(screen, 1234567890123, true), 0);
    EXPECT_EQ(slots.slot(pad, 1234567890123, true), 1);
    EXPECT_EQ(slots.slot(screen, 7, true), 2);
    // Moves and the lift find the finger's own number.
    EXPECT_EQ(slots.slot(pad, 1234567890123, false), 1);
    slots.release(1);
    // A finger never seen coming down has none; the freed number goes to the next one down.
    EXPECT_EQ(slots.slot(pad, 1234567890123, false), -1);
    EXPECT_EQ(slots.slot(pad, 99, true), 1);
    for (std::int64_t f = 100; f < 106; ++f) slots.slot(screen, f, true);  // 3..8
    EXPECT_EQ(slots.slot(screen, 200, true), 10) << "the reserved number is skipped";
    slots.clear();
    EXPECT_EQ(slots.slot(screen, 7, false), -1);
    EXPECT_EQ(slots.slot(screen, 7, true), 0);
}

}
}
