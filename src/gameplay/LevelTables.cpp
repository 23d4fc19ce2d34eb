/*
 * Maps 1-based level numbers to table positions, throwing for a bad level instead of clamping it.
 */
#include "gameplay/LevelTables.h"

#include <string>

#include "platform/core/ContentError.h"

namespace trelm::levels {

std::size_t tableIndex(int level) {
    if (level < 1 || level > kCount)
        throw ContentError("level " + std::to_string(level) + " is not one of the levels 1.." + std::to_string(kCount));
    return static_cast<std::size_t>(level - 1);
}

// Level 13 has table index 12 and so position 2, the same as level 3.
std::size_t indexInSet(int level) { return tableIndex(level) % kPerSet; }

bool rains(int level) { return level == 3 || level == 9; }

}
