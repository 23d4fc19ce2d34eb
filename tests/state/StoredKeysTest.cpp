/*
 * Checks that numbered storage keys are built by plain concatenation, without separator or
 * padding, and that the declared key names are distinct and not empty.
 */
#include <gtest/gtest.h>

#include <set>

#include "state/StoredKeys.h"

namespace trelm {
namespace {

TEST(StoredKeys, CompositeKeysAppendTheDecimalNumberDirectly) {
    EXPECT_EQ(keys::carColor(3), "CarColor3");
    EXPECT_EQ(keys::vehicleType(12), "_VehicleType12");
    EXPECT_EQ(keys::vehiclePrice(0), "Vehicle0");
    EXPECT_EQ(keys::currentSticker(7), "CurrentSticker7");
    EXPECT_EQ(keys::tyreColor(10), "TyreColor10");
}

TEST(StoredKeys, EveryKeyIsDeclaredOnceAndTheScoreCoinsKeyIsItsOwn) {
    std::set<std::string_view> names;
    for (const auto& k : keys::allKeys()) {
        EXPECT_FALSE(k.name.empty());
        // insert() reports false in second when the name is already present, so a repeated key
        // fails here.
        EXPECT_TRUE(names.insert(k.name).second) << k.name;
    }
    EXPECT_NE(keys::ScoreCoins.name, keys::Points.name);
    EXPECT_NE(keys::ScoreCoins.name, keys::Coins.name);
}

}
}
