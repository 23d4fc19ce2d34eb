/*
 * Checks the shared game state object that each engine hands out: its starting values, its
 * identity across calls, and the table that maps field names to members. The table test relies on
 * all listed fields starting at zero.
 */
#include <gtest/gtest.h>

#include <variant>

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

TEST(TrelmManager, EachListedFieldIsItsOwnMemberUnderItsOwnName) {
    Engine engine;
    TrelmManager& m = TrelmManager::Instance(engine);
    // Writing one field through the list changes that field alone, so no two names share a member.
    auto raise = [&m](const TrelmManager::Field& f) {
        // The listed members differ in type, so visit picks the matching member pointer and 1
        // converts to that type, becoming true for a bool.
        std::visit([&m](auto member) { m.*member = 1; }, f.member);
    };
    auto raised = [&m] {
        int n = 0;
        for (const auto& f : TrelmManager::fields()) std::visit([&](auto member) { n += m.*member != 0; }, f.member);
        return n;
    };
    for (const auto& f : TrelmManager::fields()) {
        // Comparing addresses requires the lookup to return the table's own entry, not a copy.
        EXPECT_EQ(TrelmManager::field(f.name), &f);
        raise(f);
        EXPECT_EQ(raised(), 1) << f.name;
        // Lowering the field again keeps the next count at one; two names sharing a member would
        // count as two.
        std::visit([&m](auto member) { m.*member = 0; }, f.member);
    }
    m.enemyKilled = 7;
    EXPECT_EQ(m.*std::get<std::int32_t TrelmManager::*>(TrelmManager::field("enemyKilled")->member), 7);
    EXPECT_EQ(TrelmManager::field("EnemyKilled"), nullptr);  // names are the members', case and all
}

}
}
