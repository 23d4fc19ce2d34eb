#include <gtest/gtest.h>

#include "state/TrelmManager.h"

namespace trelm {
namespace {

TEST(TrelmManager, FirstInstanceStartsLoweredAndLaterCallsReturnTheSameObject) {
    TrelmManager& m = TrelmManager::Instance();
    // Nothing else in this test binary touches it, so these are the initial values.
    EXPECT_FALSE(m.levelComplete);
    EXPECT_FALSE(m.pause);
    EXPECT_FALSE(m.gameOver);
    EXPECT_FALSE(m.cursorLock);
    EXPECT_EQ(m.enemyKilled, 0);
    EXPECT_EQ(m.totalEnemy, 0);
    EXPECT_EQ(m.bodyMainColor, (Color{0, 0, 0, 0}));
    EXPECT_EQ(m.tyreTexture, nullptr);
    m.gameOver = true;
    EXPECT_TRUE(TrelmManager::Instance().gameOver);
    EXPECT_EQ(&TrelmManager::Instance(), &m);
    m.gameOver = false;
}

}
}
