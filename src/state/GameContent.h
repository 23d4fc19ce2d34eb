#pragma once
// The game's content as its data files give it: the levels in play order, the mission sets that
// hold them, and the kinds of enemy that fight in them. Read once at start-up (ContentFile.h) and
// reached through the engine's ContentService; nothing here changes while the game runs.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/packages/carphysics/DriverTuning.h"
#include "platform/packages/character/WalkerTuning.h"
#include "platform/packages/weapons/GunnerTuning.h"
#include "platform/packages/flight/PilotTuning.h"

namespace trelm {

// Where a value was written: a file and its line, for the errors that point a designer at it.
struct SourcePlace {
    std::string file;
    int line = 0;
    std::string text() const { return file + ":" + std::to_string(line); }
};

struct Pose {
    Vec3 position{0.0f};
    float yawDegrees = 0;
    bool operator==(const Pose&) const = default;
};

// How a level is won besides its kill target.
enum class Objective { Kills, Parking, Finish };

// What a full parking bar does, by the number of bars filled so far in the level.
enum class ParkingTask {
    FadeAndHide,  // fades the screen and puts the body away behind it
    EmptyBar,     // empties the bar's picture at once
    Finish,       // finishes the level with the finishing shot
    Count,        // counts the task and nothing more
};

// A group of enemies of one kind. Placed waves appear once, at the start, one per spawn point
// in order; kept waves are topped up from their spawn point all level long.
struct EnemyWave {
    std::string kind;
    std::vector<Vec3> spawnPoints;
    std::vector<float> spawnYawDegrees;  // placed waves: the way each one faces
    int count = 0;                       // placed
    float cap = 0;                       // kept: a copy is made while fewer enemies than this are alive
    int intervalFrames = 0;              // kept: frames between two copies
    int scatterMetres = 0;               // kept: how far from the spawn point a copy may drop
    bool kept() const { return intervalFrames > 0; }
    SourcePlace where;
};

struct LevelRow {
    int number = 0;
    float timeSeconds = 0;
    int health = 0;
    int kills = 0;
    bool rain = false;
    std::string briefing;
    Pose start;
    Vec3 battleCentre{0.0f};  // where its air battle is fought
    bool fixedFloor = true;   // the jets keep above the centre's floor
    Objective objective = Objective::Kills;
    std::vector<Pose> parkingStops;
    std::vector<ParkingTask> parkingTasks;  // entry k: what the (k+1)-th full bar does; later ones count
    bool finishCamera = true;               // a parking finish shows the body's finishing shot
    Pose finish;                            // the finish gate, for Objective::Finish
    std::vector<EnemyWave> waves;
    SourcePlace where;

    // What its n-th full bar does (n from 1).
    ParkingTask parkingTask(int n) const;
    // The enemies placed at its start (all of one kind), 0 when it places none.
    int placedEnemies() const;
    const EnemyWave* placedWave() const;
};

struct MissionSet {
    std::string name;
    int firstLevel = 0;
    int lastLevel = 0;
    int opensAfterLevel = 0;  // open once "LevelLock" is above this
    bool holds(int level) const { return level >= firstLevel && level <= lastLevel; }
    bool open(int levelLock) const { return levelLock > opensAfterLevel; }
    int size() const { return lastLevel - firstLevel + 1; }
};

// One step of a tuning table: the numbers an enemy fights with from `fromLevel` on.
template <class Tuning>
struct TuningStep {
    int fromLevel = 1;
    Tuning tuning{};
};

// The step a level fights with: the last one it has reached (levels below the first count as it).
template <class Tuning>
const Tuning& tuningFor(const std::vector<TuningStep<Tuning>>& steps, int level) {
    const TuningStep<Tuning>* found = &steps.front();
    for (const TuningStep<Tuning>& s : steps)
        if (level >= s.fromLevel) found = &s;
    return found->tuning;
}

enum class Brain { Pilot, Driver, Walker };

// A kind of enemy: what it looks like, how hard it is to kill, what it shoots, what steers it,
// and how hard it fights level by level.
struct EnemyKind {
    std::string name;
    std::string model;  // a model of the model kit (EnemyKinds.h lists them)
    Brain brain = Brain::Driver;
    int health = 0;
    float massKilograms = 0;
    float wreckMassKilograms = 0;  // vehicles: the wreck it leaves
    int ramDamage = 0;             // a contact hazard when above 0
    float shotsPerSecond = 0;
    std::vector<Vec3> muzzles;     // where its shots leave, on the model (a car's on its turret)
    float minSpeedMetresPerSecond = 0, maxSpeedMetresPerSecond = 0;  // aircraft
    float chaseRangeMetres = 0;   // aircraft: it turns on the player within this
    float fireRangeMetres = 0;    // aircraft: it shoots within this
    float fireConeDegrees = 0;    // aircraft: how far off its nose the player may be for a shot
    int crashDamage = 0;          // aircraft: what flying into a building or the ground costs it
    std::vector<TuningStep<PilotTuning>> pilotSteps;
    std::vector<TuningStep<DriverTuning>> driverSteps;
    std::vector<TuningStep<WalkerTuning>> walkerSteps;
    std::vector<TuningStep<GunnerTuning>> gunnerSteps;  // empty: its brain fires the gun itself
    SourcePlace where;
};

struct GameContent {
    std::vector<LevelRow> levels;  // levels[i] is level i + 1
    std::vector<MissionSet> sets;
    std::vector<EnemyKind> kinds;

    int levelCount() const { return static_cast<int>(levels.size()); }
    // Level `number`; a ContentError outside 1..levelCount().
    const LevelRow& level(int number) const;
    // The set that holds `level`; a ContentError when none does.
    const MissionSet& setOf(int level) const;
    // The kind named so, or nullptr.
    const EnemyKind* kind(std::string_view name) const;
    // The distinct start poses in the order levels first use them, and which one a level uses:
    // levels that start at the same pose share a start point.
    std::vector<Pose> startPoses() const;
    std::size_t startIndex(int level) const;
};

}
