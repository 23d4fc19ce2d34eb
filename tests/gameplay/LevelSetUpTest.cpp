/*
 * Checks that a level is set up from its stored number and the content tables, and that the
 * briefing holds it until StartLevel. Most tests run a list of cases through the same fixture,
 * loading the level scene again for each, so they also show that nothing carries over from the
 * level before. Further tests cover robot spawns, the chosen vehicle, stored values out of range
 * and the flashing rain sky. The last one reads the tables directly, without an engine.
 */
#include <limits>

#include "LevelFixture.h"

namespace trelm::test {
namespace {

using LevelSetUp = Level;

TEST_F(LevelSetUp, EachLevelStartsFromItsTablesAtItsSetsStartPoint) {
    struct Case {
        int level;
        int startChild;
        bool rain;
        int health;
        int kills;
        float timeSeconds;
    };
    const Case cases[] = {
        {1, 0, false, 900, 2, 200},  {3, 2, true, 1500, 4, 210},    {9, 8, true, 2000, 10, 300},
        {10, 9, false, 2000, 10, 330}, {11, 0, false, 900, 2, 200},  {13, 2, false, 1500, 5, 210},
        {19, 8, false, 2000, 12, 300}, {20, 9, false, 2000, 14, 330},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        // Sky, time scale, sound and state are put into the wrong condition first, so the checks
        // below pass only if the set-up really resets them.
        engine.service<Renderer>().skybox = nullptr;
        engine.time().setTimeScale(0.25f);
        engine.service<Audio>().setPaused(true);
        state().gameOver = state().pause = state().levelComplete = true;
        state().enemyKilled = 7;
        startLevel(c.level);

        EXPECT_EQ(play->currentLevel, c.level);
        EXPECT_EQ(play->mainPlayer.get(), bus);
        EXPECT_TRUE(bus->activeSelf());
        const Vec3 at = bus->transform().position();
        EXPECT_NEAR(glm::distance(at, startPoint(c.startChild)), 0.0f, 1e-4f);
        EXPECT_NEAR(bus->transform().eulerAngles().y, 10.0f * static_cast<float>(c.startChild), 1e-3f);
        EXPECT_EQ(damage(*bus).HP, c.health);
        // The flying bus gets the same health while still inactive, ready for a change of mode.
        EXPECT_EQ(damage(*flyBus).HP, c.health);
        EXPECT_EQ(declared<float>(*play, "maxHealth"), static_cast<float>(c.health));
        EXPECT_EQ(totalText->text(), std::to_string(c.kills));
        EXPECT_EQ(state().totalEnemy, c.kills);
        EXPECT_EQ(killedText->text(), "0");
        EXPECT_EQ(rainLight->activeSelf(), c.rain);
        EXPECT_EQ(normalLight->activeSelf(), !c.rain);
        EXPECT_EQ(engine.service<Renderer>().skybox == rainSky, c.rain);

        // The briefing shows; the controls and the clock wait for it.
        EXPECT_TRUE(story->activeSelf());
        EXPECT_FALSE(play->levelStarted);
        // During the briefing the map is hidden by zero scale, while the bike controls are
        // switched off.
        EXPECT_EQ(map->transform().localScale(), Vec3(0.0f));
        EXPECT_FALSE(bikeUI->activeSelf());
        EXPECT_FALSE(state().gameOver || state().pause || state().levelComplete);
        EXPECT_EQ(state().enemyKilled, 0);
        EXPECT_TRUE(state().cursorLock);
        EXPECT_EQ(engine.time().timeScale(), 1.0f);
        EXPECT_FALSE(audioPaused());
        ASSERT_FALSE(tracked.empty());
        EXPECT_EQ(tracked.back(), bus);

        // The fixture's story has no typer, so the test starts the sound itself to see StartLevel
        // stop it.
        typing->play();
        play->StartLevel();
        EXPECT_FALSE(typing->isPlaying()) << "starting early cuts the typing short";
        EXPECT_FLOAT_EQ(timer->time, c.timeSeconds);
        EXPECT_TRUE(play->levelStarted);
        EXPECT_FALSE(story->activeSelf());
        EXPECT_TRUE(bikeUI->activeSelf());
        EXPECT_EQ(map->transform().localScale(), Vec3(1.0f));
        EXPECT_TRUE(hurdles[static_cast<std::size_t>(c.level - 1)]->activeSelf());
    }
}

TEST_F(LevelSetUp, RobotEnemiesAppearAtTheLevelsSpawnPointsWhenItStarts) {
    const std::pair<int, int> cases[] = {{1, 0}, {5, 0}, {6, 2}, {8, 3}, {11, 2}, {17, 4}, {20, 4}};
    for (const auto& [level, robots] : cases) {
        SCOPED_TRACE("level " + std::to_string(level));
        startLevel(level);
        EXPECT_EQ(robotEnemies(), 0u) << "none before the briefing is dismissed";
        play->StartLevel();
        const std::vector<GameObject*> enemies = engine.findAllWithTag(tags::Enemy);
        ASSERT_EQ(enemies.size(), static_cast<std::size_t>(robots));
        for (int k = 0; k < robots; ++k) {
            // The k-th enemy found has to stand at the k-th spawn point, so the order of spawning
            // is checked as well as the number.
            EXPECT_NEAR(glm::distance(enemies[static_cast<std::size_t>(k)]->transform().position(), spawnPoint(level, k)), 0.0f,
                        1e-4f);
            // The pattern object must not be put into play itself, or later spawns would copy a
            // fighting robot.
            EXPECT_NE(enemies[static_cast<std::size_t>(k)], robotEnemy);
        }
        play->StartLevel();  // a second press changes nothing
        EXPECT_EQ(robotEnemies(), static_cast<std::size_t>(robots));
    }
}

TEST_F(LevelSetUp, TheChosenVehicleDrives) {
    startLevel(3, 1);
    EXPECT_EQ(play->mainPlayer.get(), otherBus);
    EXPECT_TRUE(otherBus->activeSelf());
    EXPECT_FALSE(bus->activeSelf());
    EXPECT_EQ(damage(*otherBus).HP, 1500);
}

// A damaged or hand-edited store must not strand the player in a level with no start button.
TEST_F(LevelSetUp, AStoredLevelOrVehicleOutOfRangeIsClampedWithOneWarningAndTheLevelPlays) {
    // The ends of the int range catch a clamp that adds or subtracts before it compares and so
    // overflows.
    constexpr int most = std::numeric_limits<int>::max(), least = std::numeric_limits<int>::min();
    struct Case {
        const StoredKey<int>& key;
        int stored, used;
    };
    const Case cases[] = {
        {keys::CurrentLevel, 0, 1},    {keys::CurrentLevel, 21, 20}, {keys::CurrentLevel, -1, 1},
        {keys::CurrentLevel, most, 20}, {keys::CurrentLevel, least, 1},
        {keys::VehicleNumber, -1, 0},   {keys::VehicleNumber, 2, 1},  {keys::VehicleNumber, 99, 1},
        {keys::VehicleNumber, most, 1}, {keys::VehicleNumber, least, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key.name) + " stored as " + std::to_string(c.stored));
        // The log keeps its lines from case to case, so the checks compare with the counts from
        // before this load.
        const std::size_t warnedBefore = logged(std::string(c.key.name) + " holds");
        const std::size_t errorsBefore = engine.log().count(LogLevel::Error);
        // Keys are told apart by address, which works because each case holds a reference to the
        // key and not a copy.
        const bool level = &c.key == &keys::CurrentLevel;
        // The other setting gets a valid value, level 4 or vehicle 0, so a warning can only come
        // from the one under test.
        startLevel(level ? c.stored : 4, level ? 0 : c.stored);
        EXPECT_EQ(logged(std::string(c.key.name) + " holds"), warnedBefore + 1);
        // The comma ends the number, so a stored 2 cannot match a line about 21 or 2147483647.
        EXPECT_EQ(logged(std::string(c.key.name) + " holds " + std::to_string(c.stored) + ","), 1u);
        EXPECT_EQ(engine.log().count(LogLevel::Error), errorsBefore) << "no content error";
        // The corrected value is written back, so the next load finds a valid one. For example,
        // level 21 becomes 20 and vehicle -1 becomes 0.
        EXPECT_EQ(store().getInt(c.key), c.used) << "the nearest valid value replaces it";
        if (level) EXPECT_EQ(play->currentLevel, c.used);
        else EXPECT_EQ(play->mainPlayer.get(), c.used == 0 ? bus : otherBus);
        play->StartLevel();
        EXPECT_TRUE(play->levelStarted);
        play->Pause();
        EXPECT_TRUE(state().pause) << "the level can be paused";
        play->Resume();
    }
}

TEST_F(LevelSetUp, RainLevelsFlashTheirSkyEveryFiveSecondsAndGiveTheSkyBackWhenLeft) {
    const MaterialPtr drySky = std::make_shared<Material>("DrySky");
    // Set before the load, because the level has to remember the sky it finds in order to give it
    // back.
    engine.service<Renderer>().skybox = drySky;
    startLevel(3);
    ASSERT_EQ(engine.service<Renderer>().skybox, rainSky);
    EXPECT_FLOAT_EQ(rainSky->getFloat("_Exposure"), 1.4f);
    // The sky is sampled right after the start, then 0.25, 5.25 and 5.5 s later: bright, normal,
    // bright, normal. The first and third samples fall within a flash.
    seconds(0.25);
    EXPECT_FLOAT_EQ(rainSky->getFloat("_Exposure"), 1.0f);
    seconds(5.0);
    EXPECT_FLOAT_EQ(rainSky->getFloat("_Exposure"), 1.4f);
    seconds(0.25);
    EXPECT_FLOAT_EQ(rainSky->getFloat("_Exposure"), 1.0f);

    // Scene 1 is one of the empty ones, so only the level's own clean-up can have restored the dry
    // sky.
    engine.loadSceneNow(1);
    EXPECT_EQ(engine.service<Renderer>().skybox, drySky);
}

// The shipped level data keeps the game's tables.
TEST(LevelTables, BothSetsShareStartPointsAndBriefingsAndOnlyTwoLevelsRain) {
    const GameContent& content = *sourceContent();
    ASSERT_EQ(content.levelCount(), 20);
    for (int level = 1; level <= 20; ++level) {
        // Levels 1 to 10 and 11 to 20 use the same ten start points: level 13 gives 12 % 10 = 2
        // and level 20 gives 9.
        EXPECT_EQ(content.startIndex(level), static_cast<std::size_t>((level - 1) % 10)) << level;
        EXPECT_EQ(content.level(level).rain, level == 3 || level == 9) << level;
    }
    for (int i = 1; i <= 10; ++i) {
        // Level i + 10 is the counterpart of level i, with equal time, health and briefing. Rain
        // is left out here because levels 3 and 9 have it and 13 and 19 do not.
        const LevelRow &first = content.level(i), &second = content.level(i + 10);
        EXPECT_EQ(first.timeSeconds, second.timeSeconds);
        EXPECT_EQ(first.health, second.health);
        // The second set may ask for more kills but not fewer: level 3 needs 4 and level 13 needs
        // 5.
        EXPECT_LE(first.kills, second.kills);
        EXPECT_EQ(first.briefing, second.briefing);
    }
}

}
}
