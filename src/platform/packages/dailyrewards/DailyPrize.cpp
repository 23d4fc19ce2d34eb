/*
 * Words a prize for the panel and applies it to the settings store; an amount below 1 is shown by
 * its unit alone and credits nothing.
 */
#include "platform/packages/dailyrewards/DailyPrize.h"

#include <limits>

#include "platform/store/SettingsStore.h"

namespace trelm::daily {

std::string fillIn(std::string_view pattern, std::initializer_list<std::string_view> args) {
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const std::size_t close = pattern.find('}', i);
        // Only a single digit between braces that has an argument counts; {12}, or {1} with one
        // argument, is copied as it stands.
        if (pattern[i] == '{' && close != std::string_view::npos && close == i + 2 && pattern[i + 1] >= '0' &&
            pattern[i + 1] <= '9' && static_cast<std::size_t>(pattern[i + 1] - '0') < args.size()) {
            out += args.begin()[pattern[i + 1] - '0'];
            i = close;
            continue;
        }
        out += pattern[i];
    }
    return out;
}

std::string prizeMessage(const DailyPrize& prize) {
    if (prize.amount < 1) return fillIn(kYouGotUnit, {prize.unit});
    return fillIn(kYouGotAmount, {std::to_string(prize.amount), prize.unit});
}

std::string prizeLabel(const DailyPrize& prize) {
    if (prize.amount < 1) return prize.unit;
    return std::to_string(prize.amount) + " " + prize.unit;
}

void creditPrize(SettingsStore& store, const DailyPrize& prize, const PrizeKeys& keys) {
    if (prize.amount < 1) return;
    if (prize.unit == kRobotUnit) {
        // One robot per prize, whatever the amount: the loop stops at the first key that is not
        // yet 1.
        for (const std::string& robot : keys.robots)
            if (store.getInt(robot) != 1) {
                store.setInt(robot, 1);
                return;
            }
        return;
    }
    constexpr int kMost = std::numeric_limits<int>::max();
    const int balance = store.getInt(keys.coins);
    // Compares with the room left, because the sum itself could overflow; a balance of 0 or less
    // cannot pass the limit.
    store.setInt(keys.coins, balance > 0 && prize.amount > kMost - balance ? kMost : balance + prize.amount);
}

}
