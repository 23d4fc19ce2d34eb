#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "state/TrelmManager.h"

namespace trelm {
namespace {

TEST(TrelmManager, FirstInstanceStartsLoweredAndLaterCallsReturnTheSameObject) {
    Engine engine;
    TrelmManager& m = TrelmManager::Instance(engine);
    EXPECT_FALSE(m.levelComplete);
    EXPECT_FALSE(m.pause);
    EXPECT_FALSE(m.gameOver);
    EXPECT_FALSE(m.cursorLock);
    EXPECT_EQ(m.enemyKilled, 0);
    EXPECT_EQ(m.totalEnemy, 0);
    EXPECT_EQ(m.bodyMainColor, (Color{0, 0, 0, 0}));
    EXPECT_EQ(m.tyreTexture, nullptr);
    m.gameOver = true;
    EXPECT_TRUE(TrelmManager::Instance(engine).gameOver);
    EXPECT_EQ(&TrelmManager::Instance(engine), &m);
}

}
}
