#pragma once
// The twenty levels' numbers: time limit, health, kills needed and robot enemies, and the rules
// that derive a level's start point, briefing and weather from its number.
#include <array>
#include <cstddef>

namespace trelm::levels {

inline constexpr int kCount = 20;
inline constexpr int kPerSet = 10;  // levels 1-10 are the first mission set, 11-20 the second

// Indexed by level - 1. The second set repeats the first set's times and health.
inline constexpr std::array<float, kCount> kTimeSeconds = {200, 200, 210, 200, 200, 250, 280, 300, 300, 330,
                                                           200, 200, 210, 200, 200, 250, 280, 300, 300, 330};
inline constexpr std::array<int, kCount> kHealth = {900,  1800, 1500, 1500, 1500, 1800, 1800, 2000, 2000, 2000,
                                                    900,  1800, 1500, 1500, 1500, 1800, 1800, 2000, 2000, 2000};
inline constexpr std::array<int, kCount> kKillsNeeded = {2, 3, 4, 5, 6, 7, 8, 9, 10, 10,
                                                         2, 4, 5, 5, 6, 8, 9, 10, 12, 14};
inline constexpr std::array<int, kCount> kRobotEnemies = {0, 0, 0, 0, 0, 2, 2, 3, 3, 3,
                                                          2, 2, 2, 3, 3, 3, 4, 4, 4, 4};

// Index of the level in the tables above, level - 1; a content error for a level outside 1..20.
std::size_t tableIndex(int level);
// Position of the level within its set, 0..9: both sets share the start points and briefings.
// A content error for a level outside 1..20.
std::size_t indexInSet(int level);
// Only levels 3 and 9 rain; their second-set twins are dry.
bool rains(int level);

}
