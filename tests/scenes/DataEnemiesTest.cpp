// Two kinds of enemy that exist only in the data, fighting in the real level scene.
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "combat/DamageManager.h"
#include "gameplay/TrelmPlay.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/packages/character/CharacterHealth.h"
#include "platform/packages/weapons/WeaponLauncher.h"
#include "platform/store/StoreService.h"
#include "scenes/BuildList.h"
#include "scenes/GameContentLoad.h"
#include "scenes/GameplayScene.h"
#include "state/StoredKeys.h"
#include "state/TrelmManager.h"
#include "support/GameData.h"

namespace trelm {
namespace {

// Reads a whole data file from the source tree into one string. A file that can't be opened gives
// empty text here, with no error raised.
std::string shipped(const char* file) {
    std::ifstream in(test::sourceDataFolder() / file);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A fast small car and a long-sighted robot, neither of them named anywhere in the code.
const std::string kNewKinds = R"(
[[kind]]
name = "raider"
model = "interceptor_car"
brain = "driver"
health = 90
wreck_mass_kg = 700
ram_damage = 25
shots_per_second = 6
muzzles = [[-0.4, 0, 1.4], [0.4, 0, 1.4]]
driver = [{ from_level = 1, chase_kmh = 70, patrol_kmh = 40, chase_range_metres = 200 }]
gunner = [{ from_level = 1, fire_interval_seconds = 1.0, spread_degrees = 3, range_metres = 90, aim_turn_rate_degrees = 120 }]

[[kind]]
name = "sentry"
model = "robot"
brain = "walker"
health = 60
mass_kg = 2500
shots_per_second = 4
muzzles = [[1.5, 4.2, 1.3]]
walker = [{ from_level = 1, sight_metres = 200, keep_away_metres = 30, back_off_metres = 10, runs = true }]
gunner = [{ from_level = 1, fire_interval_seconds = 1.0, spread_degrees = 2, range_metres = 140, aim_turn_rate_degrees = 120 }]
)";

// Level 1 sends the two new kinds instead of its cars.
std::string levelOneWithNewKinds() {
    // The shipped levels are edited as text. The match is exact, down to spaces and line ends, so
    // a reworded or moved wave throws here and the test can't run on with the ordinary cars.
    std::string levels = shipped("levels.toml");
    const std::string cars = "[[level.wave]]\nkind = \"car\"\nspawn_points = [[-60, 0, -36]]\ncap = 2\n";
    const std::size_t at = levels.find(cars);
    if (at == std::string::npos) throw std::logic_error("level 1's car wave has moved");
    // Both waves use the same spawn point, and the blank line inside the string keeps them two
    // separate wave tables.
    return levels.replace(at, cars.size(),
                          "[[level.wave]]\nkind = \"sentry\"\nspawn_points = [[-120, 0, -72]]\ncap = 4\ninterval_frames = 200\n"
                          "scatter_metres = 0\n\n[[level.wave]]\nkind = \"raider\"\nspawn_points = [[-120, 0, -72]]\ncap = 4\n");
}

TEST(DataEnemies, TwoKindsDeclaredOnlyInTheDataSpawnAndFight) {
    Engine engine;
    engine.log().setEcho(false);
    // The new rows are appended to the shipped enemies, so the kinds that the other levels name
    // still resolve. Content, build list and current level are all in place before the scene
    // loads.
    engine.service<ContentService>().set(std::make_shared<const GameContent>(
        readContentText(levelOneWithNewKinds(), "levels.toml", shipped("enemies.toml") + kNewKinds, "enemies.toml",
                        gameContentRules(gameplayCity()))));
    engine.setBuildList(buildList());
    engine.service<StoreService>().store().setInt(keys::CurrentLevel, 1);
    engine.loadSceneNow(scene::Gameplay);
    engine.runFrame(1.0 / 60);
    TrelmPlay& play = *TrelmPlay::trelmPlayScript(engine);
    play.StartLevel();
    DamageManager& bus = play.mainPlayer->requireComponent<DamageManager>();
    // The same huge value is the baseline for the damage checks below: any reading under 1 << 30
    // means the bus was hit.
    bus.HP = 1 << 30;  // kept alive, so the fight goes on

    struct Seen {
        const char* name;
        Ref<GameObject> one;
        int shots = 0;
    } seen[] = {{"EnemyRaider(Clone)", {}, 0}, {"EnemySentry(Clone)", {}, 0}};
    // At most 3600 frames, which is one simulated minute. The loop ends sooner once both kinds
    // have fired and the bus has lost health.
    for (int frame = 0; frame < 60 * 60; ++frame) {
        engine.runFrame(1.0 / 60);
        for (Seen& s : seen) {
            // The lookup repeats until the first clone of that name exists, then the same object
            // is followed, so the shots counted belong to one enemy.
            if (!s.one) s.one = engine.find(s.name);
            if (s.one) s.shots = s.one->getComponentInChildren<WeaponLauncher>()->shotsFired();
        }
        if (seen[0].shots > 0 && seen[1].shots > 0 && bus.HP < (1 << 30)) break;
    }
    for (const Seen& s : seen) {
        SCOPED_TRACE(s.name);
        // Stops the test before the lines below reach through an empty reference.
        ASSERT_TRUE(s.one) << "never spawned";
        EXPECT_GT(s.shots, 0) << "never fired at the bus";
    }
    EXPECT_LT(bus.HP, 1 << 30) << "the bus was never hurt";
    EXPECT_EQ(seen[0].one->requireComponent<DamageManager>().HP, 90) << "the raider's health is its row's";

    // And they die as enemies do: each kill counts toward the level.
    seen[0].one->requireComponent<DamageManager>().ApplyDamage(1000, play.mainPlayer.get());
    // The sentry is hurt through its CharacterHealth, the raider through its DamageManager. 1000
    // is far above their 60 and 90 health.
    seen[1].one->requireComponent<CharacterHealth>().TakeDamage(1000);
    for (int i = 0; i < 3; ++i) engine.runFrame(1.0 / 60);
    // An exact count, so a kill counted twice fails as surely as one missed.
    EXPECT_EQ(TrelmManager::Instance(engine).enemyKilled, 2);
}

}
}
