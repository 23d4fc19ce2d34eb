#pragma once
// The level's controller: sets the level up from the stored level and vehicle and the level data
// (the engine's ContentService), starts it when the
// briefing is dismissed, switches the player between the bus, the flying bus and the robot, keeps
// the health bar, counts kills and completes, fails, pauses and leaves the level.
//
// The scene wires every Ref below, `_bus` (one driving bus per entry of the vehicle list, each
// with a damage component), `levelHurdles` (one entry per level of the data, each with an "Enemies" child holding the
// robot spawn points in order), `rainSky`, and `onPlayerChanged` (hand the body to the minimap on
// `map`). It also holds: an object "BikePos" with the levels' start points as children (levels
// that start at the same pose share one, in the order the levels first use them), an audio
// source "TypingSound", and an active canvas "ControlsCanvas" for the floating scores. Templates
// (`robotEnemy`, `scoreText`) may sit inactive in the scene: their clones are switched on. The
// bodies carry a Rigidbody; the bus and the flying bus a damage component, the robot a
// CharacterHealth. Buttons bind StartLevel, ChangeMode ("bus", "fly", "robot"), Pause, Resume,
// Respawn (on the pause panel), Replay, NextLevel and GotoMenu. Panels are stored at scale 0, on a canvas drawn above
// "ControlsCanvas" so the floating scores never cover them.
#include <functional>
#include <string>

#include "platform/core/CheckedList.h"
#include "platform/core/PerEngine.h"
#include "platform/core/Script.h"
#include "platform/render/Material.h"
#include "state/LevelEvents.h"

namespace trelm {

class FadeInOut;
class Image;
class Text;
class Timer;
class TrelmManager;

class TrelmPlay : public Script<TrelmPlay>, public LevelFacts {
public:
    static constexpr const char* kTypeName = "TrelmPlay";
    static void declare(Declare<TrelmPlay>& d);

    static constexpr int kCoinsPerKill = 100;

    // The controller of the loaded level, set when its object wakes. The level's scripts and
    // combat reach it through LevelEvents, which it also joins when it wakes.
    static inline PerEngine<Ref<TrelmPlay>> trelmPlayScript;

    // Wired by the scene.
    Ref<GameObject> mCam, flyCam, roboCam;
    Ref<GameObject> trafficSpawner;
    Ref<GameObject> map;
    Ref<GameObject> controllesBt;
    Ref<GameObject> bikeControlles, flyUI, roboUI;
    Ref<GameObject> switchModeBt;
    Ref<GameObject> mainPlayer;
    Ref<GameObject> bike, flyBike, robot;
    Ref<GameObject> robotEnemy;
    Ref<GameObject> normalLight, rainLight;
    Ref<GameObject> storyPanel, pausePanel, gameOverPanel, levelCompletePanel;
    Ref<GameObject> scoreText;
    CheckedList<Ref<GameObject>> levelHurdles;
    MaterialPtr rainSky;
    Ref<Text> totalEnemyText, killedEnemyText;
    Ref<Image> healthBar;
    int currentLevel = 0;
    int taskCounter = 0;
    bool levelStarted = false;
    Ref<Timer> timerScript;
    Ref<FadeInOut> fadeScript;
    CheckedList<Ref<GameObject>> _bus;
    // Told the body the player controls after set-up and after each mode change.
    std::function<void(GameObject*)> onPlayerChanged;

    // Starting the level (TrelmPlayLevel.cpp).
    void StartLevel();
    void CheckForGenerateEnemies();
    void Lightning();
    // The bodies and their controls (TrelmPlayModes.cpp).
    void HideControlles();
    void ShowControlles();
    void HideEveryThing();
    void ShowSomeThing();
    void ChangeMode(std::string mode);
    void InstScore();
    // Puts the current body back on the level's start point (a pause-panel button).
    void Respawn();

    // Outcome (TrelmPlayOutcome.cpp).
    void CheckForLevelComplete();
    void LevelComplete();
    void FailAndCompleteAd();
    void GameOver();
    void Pause();
    void PauseAd();
    void Resume();
    void FalsePausePanel();
    void Replay();
    void NextLevel();
    void GotoMenu();
    // The application lost the focus: a running level pauses with its panel.
    void OnApplicationPause();

    // What LevelEvents tells about the level.
    int levelNumber() const override { return currentLevel; }
    GameObject* playerBody() const override { return mainPlayer.get(); }
    bool hasStarted() const override { return levelStarted; }

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    TrelmManager& manager() const;
    LevelEvents& events() const;
    // Keeps the chosen bus off the player's controls (the briefing) or hands it to them.
    void holdBus(bool hold);
    // Started and neither won nor lost (paused or not).
    bool levelRunning() const;
    void setKinematic(bool on);
    // Saves the store once the level is decided.
    void saveOutcome();
    void trackPlayer();
    void setUpLevel();
    // The level tables, from the level data.
    void readTables();
    // currentLevel - 1; a content error when the data has no such level.
    std::size_t levelIndex() const;
    int lastLevel() const;
    void updateHealthBar();
    Routine lightningRoutine();

    Ref<Component> playerDamageManager;  // a VehicleHealth; none while the body is the robot
    float targetExposure = 1.4f;
    float maxHealth = 0;
    CheckedList<float> time;
    CheckedList<int> healthAmount;
    CheckedList<int> totalEnemies;
    CheckedList<int> roboEnemies;
    Ref<GameObject> temp;
    // Where the level started, for Respawn.
    Vec3 startPosition{0.0f};
    Quat startRotation{1, 0, 0, 0};
    // A win that came while paused, shown on Resume.
    bool completeOnResume_ = false;
    // The body died while paused: the level is lost on Resume.
    bool failOnResume_ = false;
    bool outcomeSaved_ = false;
    // When the pause panel of the latest Resume goes off; an earlier call finds it later.
    double panelOffDue_ = -1;
    MaterialPtr skyBefore_;  // the sky a rain level replaced, put back when the level goes
};

}
