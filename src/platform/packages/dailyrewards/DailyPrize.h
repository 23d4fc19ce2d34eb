#pragma once
// A daily prize, the line that announces it, and what it does to the store. Coin prizes add to
// the coin balance; "Robot" prizes unlock the next robot of three. A prize below 1 changes
// nothing. The key names are the game's, handed in by the scene.
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/i18n/Marker.h"

namespace trelm {

class SettingsStore;

namespace daily {

inline constexpr std::string_view kRobotUnit = N_("Robot");
// The announcements, with {0} and {1} filled in.
inline constexpr std::string_view kYouGotUnit = "You got {0}!";
inline constexpr std::string_view kYouGotAmount = "You got {0} {1}!";

struct DailyPrize {
    int amount = 0;
    std::string unit;  // "Coins", "Robot", ...
};

// The store keys a prize writes: the coin balance and the three robots, in unlocking order.
struct PrizeKeys {
    std::string coins;
    std::array<std::string, 3> robots;
};

// "You got Robot!" for a prize below 1, else "You got 100 Coins!".
std::string prizeMessage(const DailyPrize& prize);
// What a day's tile says: "100 Coins", or just the unit for a prize below 1.
std::string prizeLabel(const DailyPrize& prize);
// Credits `prize`: coins are added (held at the largest int), a robot prize sets the first
// robot key whose value is not 1 to 1, and nothing happens when all three are 1 or the amount
// is below 1. Does not flush.
void creditPrize(SettingsStore& store, const DailyPrize& prize, const PrizeKeys& keys);

// `pattern` with {0}, {1}, ... replaced by the arguments.
std::string fillIn(std::string_view pattern, std::initializer_list<std::string_view> args);

}
}
