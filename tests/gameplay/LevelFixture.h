/*
 * Gives the level tests a playable level and the handles to steer it. startLevel stores the level
 * and vehicle, loads the level scene, whose builder fills the fixture's pointers, and runs a frame
 * so that the controller can set itself up; playLevel goes on past the briefing. The object
 * pointers are null before the first load and refer to the latest one after that, so a test has to
 * read them again after each load. Tests act through play and the bodies, and read the outcome
 * from the objects, the texts and the shared state.
 */
#pragma once
// A level built in code: a controller with stand-in bodies (a box each, no gravity, so they stay
// where they are put), cameras, control sets, panels, texts, twenty level contents with robot
// spawn points, and four empty scenes before it so the level can be left and replayed.
#include <stdexcept>
#include <string>
#include <vector>

#include "combat/DamageManager.h"
#include "combat/PlayerDead.h"
#include "combat/RobotHealthHooks.h"
#include "effects/ScaleBtnEffect.h"
#include "gameplay/FadeInOut.h"
#include "gameplay/GameplayNames.h"
#include "gameplay/LevelSounds.h"
#include "gameplay/Timer.h"
#include "gameplay/TrelmPlay.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/packages/character/CharacterHealth.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"
#include "platform/services/Ads.h"
#include "platform/services/Analytics.h"
#include "platform/store/StoreService.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/StoredKeys.h"
#include "state/TrelmManager.h"
#include "support/GameData.h"

namespace trelm::test {

// Where BikePos puts level set index i.
inline Vec3 startPoint(int i) { return Vec3(10.0f * static_cast<float>(i), 2.0f, -5.0f); }
// Where "Enemies" of level content `level` puts spawn point k.
inline Vec3 spawnPoint(int level, int k) { return Vec3(static_cast<float>(level), 0.0f, 3.0f * static_cast<float>(k)); }

// A declared field of `c` by name, read as a scenario reads it (private ones included).
template <class V>
V declared(const Component& c, const char* name) {
    const FieldInfo* f = c.typeInfo().findField(name);
    // A field can be declared without a getter, so both cases end in the same clear failure and
    // not in a call through an empty function.
    if (!f || !f->get) throw std::logic_error(std::string("no declared field ") + name);
    // V must be the very type the field is read as, since std::get converts nothing: maxHealth has
    // to be asked for as float, not int.
    return std::get<V>(f->get(c));
}

class Level : public World {
protected:
    // Both the number of empty scenes in front and the index that startLevel loads, so the two
    // stay in step.
    static constexpr int kLevelScene = 4;

    Level() {
        useSourceContent(engine);
        std::vector<SceneEntry> list;
        for (int i = 0; i < kLevelScene; ++i) list.push_back({"Menu" + std::to_string(i), [](Scene&) {}});
        // Capturing this makes each load run buildLevel on the same fixture, which points its
        // fields at the new objects.
        list.push_back({"Level", [this](Scene& s) { buildLevel(s); }});
        engine.setBuildList(std::move(list));
    }

    // Loads the level scene for `level` with vehicle `vehicle` chosen, and runs its first frame.
    void startLevel(int level, int vehicle = 0) {
        // Both values must be in the store before the load, because the controller picks its level
        // and vehicle from there during set-up.
        store().setInt(keys::CurrentLevel, level);
        store().setInt(keys::VehicleNumber, vehicle);
        engine.loadSceneNow(kLevelScene);
        frames(1);
    }
    // startLevel, then the briefing's start button.
    void playLevel(int level) {
        startLevel(level);
        play->StartLevel();
        frames(1);
    }
    // Adding 0.5 rounds to the nearest frame and keeps a product such as 65.99 from losing one:
    // 1.1 s gives 66.5, cut to 66 frames.
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }

    SettingsStore& store() { return engine.service<StoreService>().store(); }
    TrelmManager& state() { return TrelmManager::Instance(engine); }
    Analytics& analytics() { return engine.service<Analytics>(); }
    bool audioPaused() { return engine.service<Audio>().paused(); }
    static bool kinematic(GameObject& o) { return o.requireComponent<Rigidbody>().isKinematic(); }
    // Fits the vehicles, which carry a DamageManager; the fixture's robot has CharacterHealth
    // instead.
    static DamageManager& damage(GameObject& o) { return o.requireComponent<DamageManager>(); }
    // Counts whatever is found with the enemy tag, not robots alone. The inactive robotEnemy has
    // the tag too but is not counted, so the result is 0 before a level starts.
    std::size_t robotEnemies() { return engine.countWithTag(tags::Enemy); }

    TrelmPlay* play = nullptr;
    Timer* timer = nullptr;
    FadeInOut* fade = nullptr;
    CanvasGroup* overlay = nullptr;
    GameObject *bus = nullptr, *otherBus = nullptr, *flyBus = nullptr, *robot = nullptr;
    GameObject *mCam = nullptr, *flyCam = nullptr, *roboCam = nullptr, *traffic = nullptr;
    GameObject *map = nullptr, *controllesBt = nullptr, *bikeUI = nullptr, *flyUI = nullptr, *roboUI = nullptr;
    GameObject *switchBt = nullptr, *normalLight = nullptr, *rainLight = nullptr;
    GameObject *story = nullptr, *pausePanel = nullptr, *gameOverPanel = nullptr, *completePanel = nullptr;
    GameObject *scoreText = nullptr, *canvas = nullptr, *robotEnemy = nullptr;
    std::vector<GameObject*> hurdles;
    Text *totalText = nullptr, *killedText = nullptr, *timerText = nullptr;
    Image* healthBar = nullptr;
    AudioSource *typing = nullptr, *alert = nullptr;
    // Made once for the fixture and shared by all its loads, so tests can compare the renderer's
    // skybox with it by pointer.
    MaterialPtr rainSky = std::make_shared<Material>("RainSky");
    // Not cleared when a level is built again, so the list grows over several loads; look at its
    // end for the current body.
    std::vector<GameObject*> tracked;  // what the minimap was handed, in order
    // Run at the end of the level's build, with every body and field above in place.
    std::function<void(Scene&)> extraBuild;

private:
    // A body the player can drive, with health, a death script and a switched-off rotating camera
    // below it. The active state is set last, once all its parts are in place.
    GameObject& vehicle(Scene& s, const std::string& name, bool active) {
        GameObject& o = s.create(name);
        o.setTag(std::string(tags::Player));
        o.addComponent<BoxCollider>().setSize(Vec3(2, 2, 4));
        o.addComponent<Rigidbody>().setUseGravity(false);
        o.addComponent<DamageManager>();
        o.addComponent<PlayerDead>();
        s.create(std::string(names::RotateCam), &o).setActive(false);
        o.setActive(active);
        return o;
    }
    GameObject& hidden(Scene& s, const std::string& name, Vec3 scale = Vec3(1.0f)) {
        GameObject& o = s.create(name);
        o.transform().setLocalScale(scale);
        o.setActive(false);
        return o;
    }

    // Runs inside the scene load, before the first frame, so the controller and timer have all
    // their references when they start. The objects come first and are handed to play at the end;
    // a new controller field needs both steps.
    void buildLevel(Scene& s) {
        GameObject& c = s.create("Controller");
        play = &c.addComponent<TrelmPlay>();
        timer = &c.addComponent<Timer>();

        bus = &vehicle(s, "Bus", false);
        otherBus = &vehicle(s, "OtherBus", false);
        flyBus = &vehicle(s, "FlyBus", false);
        robot = &s.create("Robot");
        robot->setTag(std::string(tags::Player));
        robot->addComponent<BoxCollider>();
        robot->addComponent<Rigidbody>().setUseGravity(false);
        // The robot's health goes through CharacterHealth and its hooks, not through DamageManager
        // and PlayerDead as on the vehicles.
        robot->addComponent<CharacterHealth>();
        robot->addComponent<RobotHealthHooks>();
        robot->setActive(false);

        mCam = &s.create("MainCam");
        flyCam = &s.create("FlyCam");
        flyCam->setActive(false);
        roboCam = &s.create("RoboCam");
        roboCam->setActive(false);
        // A child of the main camera, so it moves with that camera and is inactive whenever the
        // camera is.
        traffic = &s.create("TrafficSpawner", mCam);
        map = &s.create("Map");
        controllesBt = &s.create("ControllesBt");
        bikeUI = &s.create("BikeControls");
        flyUI = &s.create("FlyUI");
        roboUI = &s.create("RoboUI");
        switchBt = &s.create("SwitchMode");
        switchBt->addComponent<ScaleBtnEffect>().targetScale = Vec3(1.2f);
        normalLight = &s.create("NormalLight");
        rainLight = &s.create("RainLight");
        rainLight->setActive(false);

        story = &s.create("Story");
        GameObject& typingObject = s.create(std::string(names::TypingSound), story);
        typing = &typingObject.addComponent<AudioSource>();
        typing->clip = LevelSounds::typing();
        typing->loop = true;
        // Switched off after its sound is in place; the controller shows it during set-up and
        // hides it again in StartLevel.
        story->setActive(false);
        // The three end and pause panels start inactive and at zero scale, so a test can tell
        // whether the controller has opened them.
        pausePanel = &hidden(s, "PausePanel", Vec3(0.0f));
        gameOverPanel = &hidden(s, "GameOverPanel", Vec3(0.0f));
        completePanel = &hidden(s, "CompletePanel", Vec3(0.0f));

        canvas = &s.create(std::string(names::ControlsCanvas));
        scoreText = &hidden(s, "ScoreText");
        scoreText->addComponent<Text>().setText("+100");
        totalText = &s.create("TotalEnemies").addComponent<Text>();
        killedText = &s.create("KilledEnemies").addComponent<Text>();
        timerText = &s.create("TimerText").addComponent<Text>();
        healthBar = &s.create("HealthBar").addComponent<Image>();
        healthBar->setType(ImageType::Filled);
        GameObject& alertObject = s.create(std::string(names::TimeAlert));
        alert = &alertObject.addComponent<AudioSource>();
        alert->clip = LevelSounds::timeAlert();
        GameObject& overlayObject = s.create("Overlay");
        overlay = &overlayObject.addComponent<CanvasGroup>();
        overlay->setAlpha(0);
        fade = &overlayObject.addComponent<FadeInOut>();

        // The pattern for spawned robots. It stays inactive itself, and the enemies of a running
        // level are other objects.
        robotEnemy = &s.create("RobotEnemy");
        robotEnemy->setTag(std::string(tags::Enemy));
        robotEnemy->addComponent<CharacterHealth>();
        robotEnemy->addComponent<RobotHealthHooks>();
        robotEnemy->setActive(false);

        GameObject& bikePos = s.create(std::string(names::BikePos));
        // Child i serves level i + 1 and level i + 11. Level 13, for example, uses child 2 at (20,
        // 2, -5), turned 20 degrees; each place and heading is different, so a wrong child shows
        // up.
        for (int i = 0; i < 10; ++i) {
            GameObject& p = s.create("Start" + std::to_string(i), &bikePos);
            p.transform().setPosition(startPoint(i));
            p.transform().setEulerAngles(Vec3(0, 10.0f * static_cast<float>(i), 0));
        }
        // The list still holds pointers from the previous load, so it is emptied before the new
        // ones go in.
        hurdles.clear();
        for (int level = 1; level <= 20; ++level) {
            GameObject& h = s.create("Level" + std::to_string(level));
            GameObject& spawns = s.create(std::string(names::Enemies), &h);
            // Four points cover the largest robot count the tests expect. The place names both
            // level and index: spawnPoint(17, 2) is (17, 0, 6).
            for (int k = 0; k < 4; ++k) s.create("Spawn" + std::to_string(k), &spawns).transform().setPosition(spawnPoint(level, k));
            h.setActive(false);
            // Levels count from 1 but the list from 0, so level n sits at n - 1. The copy into
            // levelHurdles below keeps this order.
            hurdles.push_back(&h);
        }

        play->mCam = mCam;
        play->flyCam = flyCam;
        play->roboCam = roboCam;
        play->trafficSpawner = traffic;
        play->map = map;
        play->controllesBt = controllesBt;
        play->bikeControlles = bikeUI;
        play->flyUI = flyUI;
        play->roboUI = roboUI;
        play->switchModeBt = switchBt;
        play->flyBike = flyBus;
        play->robot = robot;
        play->robotEnemy = robotEnemy;
        play->normalLight = normalLight;
        play->rainLight = rainLight;
        play->storyPanel = story;
        play->pausePanel = pausePanel;
        play->gameOverPanel = gameOverPanel;
        play->levelCompletePanel = completePanel;
        play->scoreText = scoreText;
        for (GameObject* h : hurdles) play->levelHurdles.push_back(h);
        play->rainSky = rainSky;
        play->totalEnemyText = totalText;
        play->killedEnemyText = killedText;
        play->healthBar = healthBar;
        play->timerScript = timer;
        play->fadeScript = fade;
        // The order is the vehicle number: 0 is bus and 1 is otherBus. A third entry would also
        // move the upper limit to which a stored number is clamped.
        play->_bus.push_back(bus);
        play->_bus.push_back(otherBus);
        play->onPlayerChanged = [this](GameObject* body) { tracked.push_back(body); };
        timer->timerText = timerText;
        // Set extraBuild before startLevel, since it runs during the load; anything it adds is
        // there for the first frame.
        if (extraBuild) extraBuild(s);
    }
};

}
