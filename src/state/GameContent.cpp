/*
 * Answers lookups on the loaded content by scanning its vectors on each call. Level numbers start
 * at 1 and become indices here; a level outside the range or in no set throws, while an unknown
 * kind gives nullptr.
 */
#include "state/GameContent.h"

#include <algorithm>

#include "platform/core/ContentError.h"
#include "state/ContentService.h"

namespace trelm {

ParkingTask LevelRow::parkingTask(int n) const {
    // With two entries, n = 2 reads index 1, while n = 0 or n = 3 gives Count.
    if (n < 1 || n > static_cast<int>(parkingTasks.size())) return ParkingTask::Count;
    return parkingTasks[static_cast<std::size_t>(n - 1)];
}

const EnemyWave* LevelRow::placedWave() const {
    // The first wave that is not kept wins, so placedEnemies() reports that wave's count alone.
    for (const EnemyWave& w : waves)
        if (!w.kept()) return &w;
    return nullptr;
}

int LevelRow::placedEnemies() const {
    const EnemyWave* w = placedWave();
    return w ? w->count : 0;
}

const LevelRow& GameContent::level(int number) const {
    if (number < 1 || number > levelCount())
        throw ContentError("level " + std::to_string(number) + " is not one of the levels 1.." + std::to_string(levelCount()));
    return levels[static_cast<std::size_t>(number - 1)];
}

const MissionSet& GameContent::setOf(int level) const {
    for (const MissionSet& s : sets)
        if (s.holds(level)) return s;
    throw ContentError("level " + std::to_string(level) + " is in no mission set");
}

const EnemyKind* GameContent::kind(std::string_view name) const {
    for (const EnemyKind& k : kinds)
        if (k.name == name) return &k;
    return nullptr;
}

std::vector<Pose> GameContent::startPoses() const {
    std::vector<Pose> out;
    // Poses are compared exactly, so a slightly different yaw makes another start. Levels starting
    // at A, B, A give {A, B}, and startIndex(3) is 0.
    for (const LevelRow& l : levels)
        if (std::find(out.begin(), out.end(), l.start) == out.end()) out.push_back(l.start);
    return out;
}

std::size_t GameContent::startIndex(int number) const {
    const std::vector<Pose> poses = startPoses();
    return static_cast<std::size_t>(std::find(poses.begin(), poses.end(), level(number).start) - poses.begin());
}

const GameContent& ContentService::content() const {
    if (!content_) throw ContentError("no game content was loaded");
    return *content_;
}

}
