/*
 * Keeps ints in bounds at two points: a stored setting is clamped and corrected in the store as it
 * is read, and a coin sum that would overflow stops at int's limit.
 */
#include "state/StoredRange.h"

#include <algorithm>
#include <limits>
#include <string>

namespace trelm {

int readClamped(SettingsStore& store, const StoredKey<int>& key, int lowest, int highest, LogTarget log) {
    const int stored = store.getInt(key);
    // std::clamp is undefined unless `lowest` <= `highest`, so callers must pass them in order.
    const int value = std::clamp(stored, lowest, highest);
    if (value != stored) {
        log.warning(std::string(key.name) + " holds " + std::to_string(stored) + ", outside " + std::to_string(lowest) +
                    ".." + std::to_string(highest) + ": using " + std::to_string(value));
        store.setInt(key, value);
    }
    return value;
}

int addCoins(int balance, int amount) {
    int sum = 0;
    if (!__builtin_add_overflow(balance, amount, &sum)) return sum;
    // Only operands of the same sign can overflow, so the sign of `amount` alone tells which limit
    // was passed.
    return amount > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

}
