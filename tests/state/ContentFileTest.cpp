/*
 * Feeds level and enemy tables to the content reader as text and checks both the values that come
 * out and the wording of each refusal. A good pair of fixtures is read once in full; the failing
 * cases then change one spot in a copy and compare the start of the error, including file, line
 * and field. The line numbers are counted in the fixtures, so adding or removing a line there
 * shifts the expected messages. The last tests read from disk: one a folder that does not exist,
 * the other the game's own tables.
 */
#include "state/ContentFile.h"

#include <gtest/gtest.h>

#include "support/GameData.h"

namespace trelm {
namespace {

// Two levels, two sets, one kind of enemy: every field once, on known lines.
const std::string kLevels = R"([[mission_set]]
name = "One"
first_level = 1
last_level = 1
opens_after_level = 0

[[mission_set]]
name = "Two"
first_level = 2
last_level = 2
opens_after_level = 1

[[level]]
time_seconds = 200
health = 900
kills = 2
rain = false
briefing = "Go."
start = { position = [0, 0.4, 0], yaw_degrees = 90 }
battle_centre = { position = [0, 45, 0], fixed_floor = true }
objective = "parking"
finish_camera = false
parking_stops = [{ position = [40, 0, 0], yaw_degrees = 90 }, { position = [70, 0, 0], yaw_degrees = 90 }]
parking_tasks = ["fade_and_hide", "empty_bar"]

[[level.wave]]
kind = "car"
spawn_points = [[0, 0, 30]]
cap = 2
interval_frames = 360
scatter_metres = 0

[[level.wave]]
kind = "car"
count = 1
spawn_points = [[5, 0, 30], [10, 0, 30]]
spawn_yaw_degrees = [180, 270]

[[level]]
time_seconds = 330.5
health = 2000
kills = 14
rain = true
briefing = "Go on."
start = { position = [0, 0.4, 10], yaw_degrees = 0 }
battle_centre = { position = [0, 45, 10], fixed_floor = false }
objective = "finish"
finish_camera = true
finish = { position = [0, 0, 100], yaw_degrees = 0 }
)";

const std::string kEnemies = R"([[kind]]
name = "car"
model = "rammer_car"
brain = "driver"
health = 160
wreck_mass_kg = 900
ram_damage = 60
shots_per_second = 6
muzzles = [[0, 0, 1.6]]
driver = [{ from_level = 1, chase_kmh = 55, patrol_kmh = 35, chase_range_metres = 120 },
          { from_level = 2, chase_kmh = 70, patrol_kmh = 40, chase_range_metres = 150 }]
gunner = [{ from_level = 1, fire_interval_seconds = 2.5, spread_degrees = 5, range_metres = 60, aim_turn_rate_degrees = 60 }]
)";

// A block of buildings north of z 50 and the harbour south of z -500.
ContentRules rules() {
    ContentRules r;
    // Each model is listed with the brain it can carry; a kind that names another brain is
    // refused. The jet model is used only by the crash damage test.
    r.models = {{"rammer_car", Brain::Driver}, {"fighter_jet", Brain::Pilot}};
    // The returned words end the reader's message: a spawn at (0, 0, 60) is refused with "(0, 0,
    // 60) is inside a building".
    r.place = [](Vec3 p) -> std::string {
        // The limits are exclusive and include height, so a point at z 60 is refused on the ground
        // but not at y 20 or above.
        if (p.z > 50 && p.z < 70 && p.y < 20) return "inside a building";
        if (p.z < -500 && p.y < 2) return "in the water";
        return "";
    };
    return r;
}

// The file names are only labels here, put at the front of error messages; nothing is read from
// disk.
GameContent read(const std::string& levels, const std::string& enemies = kEnemies) {
    return readContentText(levels, "levels.toml", enemies, "enemies.toml", rules());
}

// Works on its own copy and changes only the first match, so the searched text must be long enough
// to hit the intended row. A text that is not found throws, since an unchanged fixture would
// otherwise make the case test nothing.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    if (at == std::string::npos) throw std::logic_error("the fixture has no " + from);
    return text.replace(at, from.size(), to);
}

TEST(ContentFile, ReadsEveryFieldOfTheLevelsTheSetsAndTheKinds) {
    const GameContent c = read(kLevels);
    // Fatal, because the level lookups below need both rows.
    ASSERT_EQ(c.levelCount(), 2);
    const LevelRow& one = c.level(1);
    EXPECT_EQ(one.timeSeconds, 200);
    EXPECT_EQ(one.health, 900);
    EXPECT_EQ(one.briefing, "Go.");
    EXPECT_EQ(one.start.position, Vec3(0, 0.4f, 0));
    EXPECT_EQ(one.objective, Objective::Parking);
    ASSERT_EQ(one.parkingStops.size(), 2u);
    // Tasks are numbered from 1, like levels: the list of two answers for bars 1 and 2.
    EXPECT_EQ(one.parkingTask(1), ParkingTask::FadeAndHide);
    EXPECT_EQ(one.parkingTask(2), ParkingTask::EmptyBar);
    EXPECT_EQ(one.parkingTask(3), ParkingTask::Count) << "bars past the list only count";
    EXPECT_FALSE(one.finishCamera);
    ASSERT_EQ(one.waves.size(), 2u);
    // The first wave has a cap and no count, and reads as a kept wave. The second has count = 1
    // and is the placed one, so only it adds to placedEnemies().
    EXPECT_TRUE(one.waves[0].kept());
    EXPECT_EQ(one.waves[0].intervalFrames, 360);
    EXPECT_EQ(one.placedEnemies(), 1);
    // Both angles are kept although only one enemy is placed: they belong to the two spawn points,
    // not to the count.
    EXPECT_EQ(one.placedWave()->spawnYawDegrees, (std::vector<float>{180, 270}));

    const LevelRow& two = c.level(2);
    EXPECT_FLOAT_EQ(two.timeSeconds, 330.5f);
    EXPECT_TRUE(two.rain);
    EXPECT_FALSE(two.fixedFloor);
    EXPECT_EQ(two.objective, Objective::Finish);
    EXPECT_EQ(two.finish.position, Vec3(0, 0, 100));
    // This level has no waves at all, which is allowed and gives zero.
    EXPECT_EQ(two.placedEnemies(), 0);

    // The second set has opens_after_level = 1, so it is still closed at 1 and opens at 2.
    EXPECT_TRUE(c.setOf(2).open(2));
    EXPECT_FALSE(c.setOf(2).open(1));
    // Levels count from 1 but start indices from 0.
    EXPECT_EQ(c.startIndex(1), 0u);
    EXPECT_EQ(c.startIndex(2), 1u);
    EXPECT_THROW(c.level(3), ContentError);

    const EnemyKind& car = *c.kind("car");
    EXPECT_EQ(car.brain, Brain::Driver);
    EXPECT_EQ(car.ramDamage, 60);
    // The car has steps from level 1 and from level 2. A level takes the last step that has begun,
    // so level 1 gives 55 km/h.
    EXPECT_EQ(tuningFor(car.driverSteps, 1).chaseKmh, 55);
    EXPECT_EQ(tuningFor(car.driverSteps, 20).chaseKmh, 70) << "a level past the last step keeps the last";
    EXPECT_EQ(tuningFor(car.driverSteps, -3).chaseKmh, 55) << "a level below the first step takes the first";
}

TEST(ContentFile, ABadFileIsRefusedWithItsLineAndField) {
    struct Case {
        const char* what;
        // Chooses which fixture gets the edit; the other is passed on unchanged, so the refusal
        // can come only from the edited one.
        bool inEnemies;
        // An empty replacement deletes the line, which is how the missing fields are made.
        std::string from, to;
        std::string refusal;  // how the message starts
    };
    const Case cases[] = {
        {"a missing value", false, "time_seconds = 200\n", "", "levels.toml:13: level[1].time_seconds: missing"},
        {"a text for a number", false, "health = 900\n", "health = \"900\"\n", "levels.toml:15: level[1].health: expected a whole number, got a text"},
        {"a fraction for a whole number", false, "kills = 2\n", "kills = 2.5\n", "levels.toml:16: level[1].kills: expected a whole number"},
        {"a value out of range", false, "kills = 2\n", "kills = 0\n", "levels.toml:16: level[1].kills: 0 is outside 1..100000"},
        {"a misspelt key", false, "rain = false\n", "rain = false\nrian = true\n", "levels.toml:18: level[1].rian: unknown key"},
        {"a word that is no objective", false, "objective = \"parking\"", "objective = \"race\"", "levels.toml:21: level[1].objective: \"race\" is not one of kills, parking, finish"},
        {"a parking task of no kind", false, "\"empty_bar\"]", "\"park\"]", "levels.toml:24: level[1].parking_tasks: expected each of"},
        {"a point of two numbers", false, "position = [0, 0.4, 0]", "position = [0, 0.4]", "levels.toml:19: level[1].start.position: expected a point [x, y, z]"},
        {"an unknown enemy kind", false, "kind = \"car\"\nspawn_points = [[0, 0, 30]]", "kind = \"tank\"\nspawn_points = [[0, 0, 30]]",
         "levels.toml:27: level[1].wave[1].kind: \"tank\" is not an enemy kind of enemies.toml (car)"},
        {"a spawn point inside a building", false, "[[0, 0, 30]]", "[[0, 0, 60]]", "levels.toml:28: level[1].wave[1].spawn_points[1]: (0, 0, 60) is inside a building"},
        {"a start in the water", false, "position = [0, 0.4, 10]", "position = [0, 0.4, -600]", "levels.toml:45: level[2].start.position: (0, 0.4, -600) is in the water"},
        {"a kept wave without its cap", false, "cap = 2\n", "", "levels.toml:26: level[1].wave[1].cap: missing"},
        {"more placed enemies than spawn points", false, "count = 1", "count = 3", "levels.toml:35: level[1].wave[2].count: 3 enemies need as many spawn points, not 2"},
        {"a set opened by a level after it", false, "opens_after_level = 1", "opens_after_level = 5", "levels.toml:11: mission_set[2].opens_after_level: 5 is outside 0..1"},
        {"a finish level without its gate", false, "finish = { position = [0, 0, 100], yaw_degrees = 0 }\n", "", "levels.toml:39: level[2].finish: missing"},
        {"a broken line", false, "health = 2000", "health = ", "levels.toml:41: "},
        {"a model the game has not", true, "model = \"rammer_car\"", "model = \"tank\"", "enemies.toml:3: kind[1].model: \"tank\" is not a model of the game"},
        {"a brain its model cannot carry", true, "brain = \"driver\"", "brain = \"pilot\"", "enemies.toml:4: kind[1].brain: a \"rammer_car\" is steered by a driver, not a pilot"},
        {"tuning steps out of order", true, "{ from_level = 2, chase_kmh = 70", "{ from_level = 1, chase_kmh = 70", "enemies.toml:11: kind[1].driver[2].from_level: steps must go up level by level"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string levels = c.inEnemies ? kLevels : replaced(kLevels, c.from, c.to);
        const std::string enemies = c.inEnemies ? replaced(kEnemies, c.from, c.to) : kEnemies;
        // Caught by hand rather than with a throw assertion, because the message itself is being
        // checked. An exception of another type is not caught here and fails the test.
        try {
            read(levels, enemies);
            ADD_FAILURE() << "read without a complaint";
        } catch (const ContentFileError& e) {
            // Compares only as many characters as the case gives, so the message may go on with
            // further detail.
            EXPECT_EQ(std::string(e.what()).substr(0, c.refusal.size()), c.refusal) << e.what();
        }
    }
}

// A jet's crash costs what its row says: read, and refused with its line when missing or negative.
TEST(ContentFile, AJetsCrashDamageComesFromItsRow) {
    const std::string jet = R"(
[[kind]]
name = "jet"
model = "fighter_jet"
brain = "pilot"
health = 120
mass_kg = 6000
wreck_mass_kg = 2500
shots_per_second = 8
muzzles = [[0, 1, 6]]
min_speed_metres_per_second = 18
max_speed_metres_per_second = 40
chase_range_metres = 300
fire_range_metres = 220
fire_cone_degrees = 12
crash_damage = 700
pilot = [{ from_level = 1, turn_rate_degrees = 22, fire_interval_seconds = 3, spread_degrees = 6, speed_metres_per_second = 20 }]
)";
    EXPECT_EQ(read(kLevels, kEnemies + jet).kind("jet")->crashDamage, 700);
    struct Case {
        std::string to, refusal;
    } cases[] = {
        {"", "enemies.toml:14: kind[2].crash_damage: missing"},
        {"crash_damage = -5\n", "enemies.toml:28: kind[2].crash_damage: -5 is outside 0..1000000"},
    };
    for (const Case& c : cases) {
        try {
            // The edit is made in the jet's text before it is joined on, so the car's rows stay as
            // they were.
            read(kLevels, kEnemies + replaced(jet, "crash_damage = 700\n", c.to));
            ADD_FAILURE() << "read without a complaint: " << c.refusal;
        } catch (const ContentFileError& e) {
            EXPECT_EQ(std::string(e.what()).substr(0, c.refusal.size()), c.refusal) << e.what();
        }
    }
}

// Neither table exists in this folder, and the error must name enemies.toml. The words are
// searched for anywhere in the message, so a path may stand in front of them.
TEST(ContentFile, AMissingFileIsNamed) {
    try {
        readContent("no/such/folder", rules());
        ADD_FAILURE() << "read a folder that is not there";
    } catch (const ContentFileError& e) {
        EXPECT_NE(std::string(e.what()).find("enemies.toml: cannot be read"), std::string::npos) << e.what();
    }
}

// The shipped game keeps the tables its levels have always had.
TEST(ContentFile, TheShippedLevelsKeepTheGamesTables) {
    const GameContent& c = *test::sourceContent();
    ASSERT_EQ(c.levelCount(), 20);
    struct Row {
        int level, health, kills, robots;
        float seconds;
    };
    // Samples eight of the twenty levels, among them both ends and the two levels where one
    // mission set gives way to the next.
    const Row rows[] = {{1, 900, 2, 0, 200}, {3, 1500, 4, 0, 210}, {6, 1800, 7, 2, 250},   {10, 2000, 10, 3, 330},
                        {11, 900, 2, 2, 200}, {14, 1500, 5, 3, 200}, {19, 2000, 12, 4, 300}, {20, 2000, 14, 4, 330}};
    for (const Row& r : rows) {
        SCOPED_TRACE("level " + std::to_string(r.level));
        const LevelRow& l = c.level(r.level);
        EXPECT_EQ(l.health, r.health);
        EXPECT_EQ(l.kills, r.kills);
        // Counts placed enemies only; waves that are kept up to a cap do not show in this number.
        EXPECT_EQ(l.placedEnemies(), r.robots);
        EXPECT_EQ(l.timeSeconds, r.seconds);
    }
    // Briefings are compared letter for letter, so even a small change of wording in the tables
    // fails here.
    EXPECT_EQ(c.level(1).briefing, "City attacked, Kill enemies to safe the city.");
    EXPECT_EQ(c.level(20).briefing,
              "Killing your enemies is not so easy in the final war, Kill powerful enemies and be the hero of your city.");
    // Level 10 belongs to the first set. The set holding level 11 must stay closed at 10 and open
    // at 11, the same rule as in the small fixture.
    EXPECT_EQ(c.setOf(10).name, "Mission set 1");
    EXPECT_FALSE(c.setOf(11).open(10));
    EXPECT_TRUE(c.setOf(11).open(11));
}

}
}
