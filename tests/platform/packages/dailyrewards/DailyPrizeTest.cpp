/*
 * Checks how a prize is worded and what crediting it does to the settings store. The wording tests
 * call the text functions directly. The crediting test runs a table, giving each case its own
 * in-memory store, which is filled with a coin balance and three robot values, credited once and
 * read back. All four values are compared, so a case also fails when a key the prize should leave
 * alone has changed.
 */
#include "platform/packages/dailyrewards/DailyPrize.h"

#include <gtest/gtest.h>

#include <climits>

#include "platform/store/SettingsStore.h"

namespace trelm::daily {
namespace {

// The order of the robot keys is the order of unlocking.
const PrizeKeys kKeys{"Coins", {"Character2", "Character3", "Character4"}};

TEST(DailyPrize, TheLineSaysWhatWasWon) {
    EXPECT_EQ(prizeMessage({100, "Coins"}), "You got 100 Coins!");
    EXPECT_EQ(prizeMessage({1, "Robot"}), "You got 1 Robot!");
    EXPECT_EQ(prizeMessage({0, "Robot"}), "You got Robot!");
    EXPECT_EQ(prizeMessage({-5, "a hug"}), "You got a hug!");
    EXPECT_EQ(prizeLabel({300, "Coins"}), "300 Coins");
    EXPECT_EQ(prizeLabel({0, "Luck"}), "Luck");
    // Placeholders pick arguments by index, so a text may use them in any order. {2} has no
    // argument here and the last brace never closes; both stay in the text as written.
    EXPECT_EQ(fillIn("{1} and {0}, {2}{", {"a", "b"}), "b and a, {2}{");
}

TEST(DailyPrize, CoinsAddRobotsUnlockInOrderAndNothingBelowOneChangesTheStore) {
    struct Before {
        int coins, c2, c3, c4;
    };
    // Each state reads coins, Character2, Character3, Character4. A robot prize goes to the first
    // key that does not hold exactly 1, which is why {10, 2, 1, 1} ends as {10, 1, 1, 1}.
    const struct {
        const char* what;
        DailyPrize prize;
        Before before, after;
    } cases[] = {
        {"coins add", {100, "Coins"}, {250, 0, 0, 0}, {350, 0, 0, 0}},
        {"any other unit is coins", {5, "Gems"}, {0, 0, 0, 0}, {5, 0, 0, 0}},
        {"first robot", {1, "Robot"}, {10, 0, 0, 0}, {10, 1, 0, 0}},
        {"next robot", {1, "Robot"}, {10, 1, 0, 0}, {10, 1, 1, 0}},
        {"a gap is filled first", {1, "Robot"}, {10, 1, 0, 1}, {10, 1, 1, 1}},
        {"a value other than 1 counts as not unlocked", {1, "Robot"}, {10, 2, 1, 1}, {10, 1, 1, 1}},
        {"a robot prize of 3 unlocks one robot", {3, "Robot"}, {0, 0, 0, 0}, {0, 1, 0, 0}},
        {"every robot unlocked: nothing, and no coins", {1, "Robot"}, {10, 1, 1, 1}, {10, 1, 1, 1}},
        {"zero coins", {0, "Coins"}, {40, 0, 0, 0}, {40, 0, 0, 0}},
        {"zero robots", {0, "Robot"}, {40, 0, 0, 0}, {40, 0, 0, 0}},
        {"a negative prize takes nothing away", {-100, "Coins"}, {40, 0, 0, 0}, {40, 0, 0, 0}},
        {"the balance stops at the largest int", {500, "Coins"}, {INT_MAX - 100, 0, 0, 0}, {INT_MAX, 0, 0, 0}},
        {"a debt is paid down", {100, "Coins"}, {-30, 0, 0, 0}, {70, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        auto store = SettingsStore::inMemory();
        store->setInt("Coins", c.before.coins);
        store->setInt("Character2", c.before.c2);
        store->setInt("Character3", c.before.c3);
        store->setInt("Character4", c.before.c4);
        creditPrize(*store, c.prize, kKeys);
        EXPECT_EQ(store->getInt("Coins"), c.after.coins) << c.what;
        EXPECT_EQ(store->getInt("Character2"), c.after.c2) << c.what;
        EXPECT_EQ(store->getInt("Character3"), c.after.c3) << c.what;
        EXPECT_EQ(store->getInt("Character4"), c.after.c4) << c.what;
    }
}

}
}
