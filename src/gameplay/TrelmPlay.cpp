#include "gameplay/TrelmPlay.h"

#include "effects/ControlsPage.h"
#include "effects/ScaleBtnEffect.h"
#include "gameplay/ApplicationPauseRelay.h"
#include "gameplay/FadeInOut.h"
#include "gameplay/GameplayNames.h"
#include "gameplay/NamedObjects.h"
#include "gameplay/Timer.h"
#include "gameplay/VehicleHealth.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/packages/carphysics/CarController.h"
#include "platform/packages/character/CharacterHealth.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"
#include "platform/store/StoreService.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "state/ContentService.h"
#include "state/StoredKeys.h"
#include "state/StoredRange.h"
#include "state/TrelmManager.h"
#include "platform/render/MaterialProperty.h"

namespace trelm {
namespace {

constexpr float kLiftBelowMetres = 58;  // a body switched to below this height is lifted
constexpr float kLiftMetres = 6;
constexpr double kFlashSeconds = 0.2;
constexpr double kBetweenFlashesSeconds = 5;
constexpr std::string_view kExposure = MaterialProperty::Exposure;

Component* asComponent(VehicleHealth* h) { return dynamic_cast<Component*>(h); }

}

void TrelmPlay::declare(Declare<TrelmPlay>& d) {
    d.field("mCam", &TrelmPlay::mCam);
    d.field("flyCam", &TrelmPlay::flyCam);
    d.field("roboCam", &TrelmPlay::roboCam);
    d.field("trafficSpawner", &TrelmPlay::trafficSpawner);
    d.field("map", &TrelmPlay::map);
    d.field("controllesBt", &TrelmPlay::controllesBt);
    d.field("bikeControlles", &TrelmPlay::bikeControlles);
    d.field("flyUI", &TrelmPlay::flyUI);
    d.field("roboUI", &TrelmPlay::roboUI);
    d.field("switchModeBt", &TrelmPlay::switchModeBt);
    d.field("mainPlayer", &TrelmPlay::mainPlayer);
    d.field("bike", &TrelmPlay::bike);
    d.field("flyBike", &TrelmPlay::flyBike);
    d.field("robot", &TrelmPlay::robot);
    d.field("robotEnemy", &TrelmPlay::robotEnemy);
    d.field("normalLight", &TrelmPlay::normalLight);
    d.field("rainLight", &TrelmPlay::rainLight);
    d.field("storyPanel", &TrelmPlay::storyPanel);
    d.field("pausePanel", &TrelmPlay::pausePanel);
    d.field("gameOverPanel", &TrelmPlay::gameOverPanel);
    d.field("levelCompletePanel", &TrelmPlay::levelCompletePanel);
    d.field("scoreText", &TrelmPlay::scoreText);
    d.field("levelHurdles", &TrelmPlay::levelHurdles);
    d.value("rainSky", &TrelmPlay::rainSky);
    d.field("totalEnemyText", &TrelmPlay::totalEnemyText);
    d.field("killedEnemyText", &TrelmPlay::killedEnemyText);
    d.field("healthBar", &TrelmPlay::healthBar);
    d.field("currentLevel", &TrelmPlay::currentLevel);
    d.field("taskCounter", &TrelmPlay::taskCounter);
    d.field("levelStarted", &TrelmPlay::levelStarted);
    d.field("playerDamageManager", &TrelmPlay::playerDamageManager);
    d.field("targetExposure", &TrelmPlay::targetExposure);
    d.field("maxHealth", &TrelmPlay::maxHealth);
    d.field("time", &TrelmPlay::time);
    d.field("healthAmount", &TrelmPlay::healthAmount);
    d.field("totalEnemies", &TrelmPlay::totalEnemies);
    d.field("roboEnemies", &TrelmPlay::roboEnemies);
    d.field("timerScript", &TrelmPlay::timerScript);
    d.field("fadeScript", &TrelmPlay::fadeScript);
    d.field("_bus", &TrelmPlay::_bus);
    d.field("temp", &TrelmPlay::temp);
    d.field("startPosition", &TrelmPlay::startPosition);
    d.value("startRotation", &TrelmPlay::startRotation);
    d.value("onPlayerChanged", &TrelmPlay::onPlayerChanged);

    d.op("StartLevel", &TrelmPlay::StartLevel);
    d.op("CheckForGenerateEnemies", &TrelmPlay::CheckForGenerateEnemies);
    d.op("HideControlles", &TrelmPlay::HideControlles);
    d.op("ShowControlles", &TrelmPlay::ShowControlles);
    d.op("HideEveryThing", &TrelmPlay::HideEveryThing);
    d.op("ShowSomeThing", &TrelmPlay::ShowSomeThing);
    d.op("ChangeMode", &TrelmPlay::ChangeMode);
    d.op("InstScore", &TrelmPlay::InstScore);
    d.op("Lightning", &TrelmPlay::Lightning);
    d.op("Respawn", &TrelmPlay::Respawn);
    d.op("CheckForLevelComplete", &TrelmPlay::CheckForLevelComplete);
    d.op("LevelComplete", &TrelmPlay::LevelComplete);
    d.op("FailAndCompleteAd", &TrelmPlay::FailAndCompleteAd);
    d.op("GameOver", &TrelmPlay::GameOver);
    d.op("Pause", &TrelmPlay::Pause);
    d.op("PauseAd", &TrelmPlay::PauseAd);
    d.op("Resume", &TrelmPlay::Resume);
    d.op("FalsePausePanel", &TrelmPlay::FalsePausePanel);
    d.op("Replay", &TrelmPlay::Replay);
    d.op("NextLevel", &TrelmPlay::NextLevel);
    d.op("GotoMenu", &TrelmPlay::GotoMenu);
}

TrelmManager& TrelmPlay::manager() const { return TrelmManager::Instance(engine()); }

bool TrelmPlay::levelRunning() const {
    const TrelmManager& m = manager();
    return levelStarted && !m.gameOver && !m.levelComplete;
}

void TrelmPlay::awake() {
    trelmPlayScript(engine()) = Ref<TrelmPlay>(this);
    engine().service<ApplicationPauseRelay>();
}

void TrelmPlay::start() { setUpLevel(); }

void TrelmPlay::readTables() {
    const GameContent& content = engine().service<ContentService>().content();
    time = {};
    healthAmount = {};
    totalEnemies = {};
    roboEnemies = {};
    for (const LevelRow& row : content.levels) {
        time.push_back(row.timeSeconds);
        healthAmount.push_back(row.health);
        totalEnemies.push_back(row.kills);
        roboEnemies.push_back(row.placedEnemies());
    }
}

void TrelmPlay::setUpLevel() {
    TrelmManager& m = manager();
    readTables();
    SettingsStore& store = engine().service<StoreService>().store();
    const int vehicle = readClamped(store, keys::VehicleNumber, 0, static_cast<int>(_bus.size()) - 1, log());
    bike = _bus[static_cast<std::size_t>(vehicle)];
    bike->setActive(true);
    holdBus(true);

    m.cursorLock = true;
    m.gameOver = false;
    m.pause = false;
    m.levelComplete = false;
    m.isFly = false;
    m.enemyKilled = 0;
    m.failReason.clear();
    m.failBody.clear();

    const GameContent& content = engine().service<ContentService>().content();
    currentLevel = readClamped(store, keys::CurrentLevel, 1, static_cast<int>(content.levels.size()), log());
    const LevelRow& row = content.level(currentLevel);
    const std::size_t level = static_cast<std::size_t>(currentLevel - 1);
    engine().time().setTimeScale(1);
    engine().service<Audio>().setPaused(false);

    taskCounter = 0;
    levelStarted = false;
    storyPanel->setActive(true);
    HideControlles();

    // Both vehicles start with the level's health; the robot keeps its own.
    VehicleHealth& busHealth = VehicleHealth::require(*bike);
    busHealth.setHitPoints(healthAmount[level]);
    VehicleHealth::require(*flyBike).setHitPoints(healthAmount[level]);
    killedEnemyText->setText("0");

    mainPlayer = bike;
    playerDamageManager = asComponent(&busHealth);
    maxHealth = static_cast<float>(busHealth.hitPoints());

    const GameObject& point = requireNamed(engine(), names::BikePos).child(content.startIndex(currentLevel));
    startPosition = point.transform().position();
    startRotation = point.transform().rotation();
    mainPlayer->transform().setPosition(startPosition);
    mainPlayer->transform().setRotation(startRotation);

    if (row.rain) {
        normalLight->setActive(false);
        rainLight->setActive(true);
        Renderer& renderer = engine().service<Renderer>();
        skyBefore_ = renderer.skybox;
        renderer.skybox = rainSky;
        Lightning();
    }

    m.totalEnemy = totalEnemies[level];
    totalEnemyText->setText(std::to_string(m.totalEnemy));
    trackPlayer();
}

void TrelmPlay::update() {
    // A key pressed for the keys page's question answers it and does nothing else.
    if (levelStarted && engine().service<Input>().getKeyDown(kPauseKey) && !ControlsPage::askingForKey(engine())) {
        if (manager().pause) Resume();
        else Pause();
    }
    updateHealthBar();
}

void TrelmPlay::updateHealthBar() {
    const GameObject* body = mainPlayer.get();
    if (!body || body->destroyed()) return;  // a wreck took its place: the bar keeps its last fill
    if (auto* vehicle = dynamic_cast<VehicleHealth*>(playerDamageManager.get())) {
        healthBar->setFillAmount(static_cast<float>(vehicle->hitPoints()) / maxHealth);
    } else if (const CharacterHealth* character = body->getComponent<CharacterHealth>()) {
        healthBar->setFillAmount(character->health / character->maxHealth);
    }
}

void TrelmPlay::onDestroy() {
    // The sky belongs to the engine, not the scene: a rain level puts back the one it found.
    Renderer* renderer = engine().findService<Renderer>();
    if (renderer && rainSky && renderer->skybox == rainSky) renderer->skybox = skyBefore_;
}

void TrelmPlay::StartLevel() {
    if (levelStarted) return;  // one start per level: a second would reset the clock and spawn again
    requireNamed(engine(), names::TypingSound).requireComponent<AudioSource>().stop();
    storyPanel->setActive(false);
    ShowControlles();
    holdBus(false);
    const std::size_t level = levelIndex();
    timerScript->time = time[level];
    levelStarted = true;
    levelHurdles[level]->setActive(true);
    CheckForGenerateEnemies();
}

// The bus stands on its handbrake through the briefing: the keys and pedals reach it only once
// the level has started.
void TrelmPlay::holdBus(bool hold) {
    CarController* car = bike ? bike->getComponent<CarController>() : nullptr;
    if (!car) return;
    car->useAxes = !hold;
    car->setThrottle(0);
    car->setSteer(0);
    car->setHandbrake(hold);
}

std::size_t TrelmPlay::levelIndex() const {
    engine().service<ContentService>().content().level(currentLevel);  // a content error outside the levels
    return static_cast<std::size_t>(currentLevel - 1);
}

void TrelmPlay::CheckForGenerateEnemies() {
    const std::size_t level = levelIndex();
    const GameObject& spawns = levelHurdles[level]->requireChild(names::Enemies);
    for (int k = 0; k < roboEnemies[level]; ++k) {
        const Transform& at = spawns.child(static_cast<std::size_t>(k)).transform();
        engine().instantiate(*robotEnemy, at.position(), at.rotation()).setActive(true);
    }
}

void TrelmPlay::HideControlles() {
    map->transform().setLocalScale(Vec3(0.0f));
    controllesBt->transform().setLocalScale(Vec3(0.0f));
    bikeControlles->setActive(false);
    flyUI->setActive(false);
    roboUI->setActive(false);
}

void TrelmPlay::ShowControlles() {
    // Late calls (the end of a resume animation) must not bring controls back over a decided
    // level or a new pause.
    const TrelmManager& m = manager();
    if (m.gameOver || m.levelComplete || m.pause) return;
    map->transform().setLocalScale(Vec3(1.0f));
    controllesBt->transform().setLocalScale(Vec3(1.0f));
    flyUI->setActive(false);
    bikeControlles->setActive(false);
    roboUI->setActive(false);
    if (flyBike->activeSelf()) flyUI->setActive(true);
    else if (bike->activeSelf()) bikeControlles->setActive(true);
    else if (robot->activeSelf()) roboUI->setActive(true);
    engine().service<Audio>().setPaused(false);
}

void TrelmPlay::HideEveryThing() {
    for (const Ref<GameObject>* o : {&flyUI, &flyBike, &flyCam, &bikeControlles, &bike, &mCam, &roboUI, &robot, &roboCam})
        (*o)->setActive(false);
}

void TrelmPlay::ShowSomeThing() {
    if (flyBike->activeSelf()) {
        flyUI->setActive(true);
        flyCam->setActive(true);
    } else if (bike->activeSelf()) {
        bikeControlles->setActive(true);
        mCam->setActive(true);
    } else if (robot->activeSelf()) {
        roboUI->setActive(true);
        roboCam->setActive(true);
    }
}

void TrelmPlay::ChangeMode(std::string mode) {
    GameObject& button = *switchModeBt;
    engine().service<Tweens>().stop(button);
    if (auto* pulse = button.getComponent<ScaleBtnEffect>()) pulse->setEnabled(false);
    button.transform().setLocalScale(Vec3(1.0f));
    HideEveryThing();

    struct Choice {
        std::string_view mode;
        Ref<GameObject>* body;
        Ref<GameObject>* camera;
    };
    const Choice choices[] = {{modes::Bus, &bike, &mCam}, {modes::Fly, &flyBike, &flyCam}, {modes::Robot, &robot, &roboCam}};
    const Choice* chosen = nullptr;
    for (const Choice& c : choices)
        if (mode == c.mode) chosen = &c;
    if (chosen) {
        GameObject& next = chosen->body->require();
        trafficSpawner->setParent(&chosen->camera->require(), false);
        trafficSpawner->transform().setLocalPosition(Vec3(0.0f));
        trafficSpawner->transform().setLocalRotation(Quat(1, 0, 0, 0));
        const Transform& left = mainPlayer->transform();
        Vec3 at = left.position();
        // Vehicles arrive a little above a low body so they do not start inside the road; the
        // robot stands where the vehicle was.
        if (mode != modes::Robot && at.y < kLiftBelowMetres) at.y += kLiftMetres;
        next.transform().setPosition(at);
        next.transform().setRotation(left.rotation());
        next.setActive(true);
        mainPlayer = &next;
    }
    ShowSomeThing();
    playerDamageManager = asComponent(VehicleHealth::of(*mainPlayer));
    trackPlayer();
}

void TrelmPlay::trackPlayer() {
    if (onPlayerChanged) onPlayerChanged(mainPlayer.get());
}

void TrelmPlay::InstScore() {
    GameObject& canvas = requireNamed(engine(), names::ControlsCanvas);
    GameObject& score = engine().instantiate(*scoreText, &canvas);
    score.transform().setLocalPosition(Vec3(0.0f));
    if (auto* rect = score.getComponent<RectTransform>()) rect->setAnchoredPosition(Vec2(0.0f));
    score.setActive(true);
    temp = &score;
}

void TrelmPlay::Lightning() { startRoutine(lightningRoutine()); }

Routine TrelmPlay::lightningRoutine() {
    for (;;) {
        if (const MaterialPtr sky = engine().service<Renderer>().skybox) sky->setFloat(kExposure, targetExposure);
        co_await waitSeconds(kFlashSeconds);
        if (const MaterialPtr sky = engine().service<Renderer>().skybox) sky->setFloat(kExposure, 1.0f);
        co_await waitSeconds(kBetweenFlashesSeconds);
    }
}

void TrelmPlay::setKinematic(bool on) {
    if (auto* body = mainPlayer->getComponent<Rigidbody>()) body->setIsKinematic(on);
}

void TrelmPlay::Respawn() {
    if (!levelRunning()) return;  // nothing to put back before the start or after the outcome
    if (failOnResume_) {
        Resume();  // the body died under the pause panel: nothing to put back, the level is lost
        return;
    }
    Transform& t = mainPlayer->transform();
    setKinematic(true);
    t.setPosition(startPosition);
    t.setRotation(startRotation);
    // From the pause panel it goes straight back into play; Resume frees the body.
    if (manager().pause) Resume();
    else setKinematic(false);
    if (auto* body = mainPlayer->getComponent<Rigidbody>()) {
        body->setVelocity(Vec3(0.0f));
        body->setAngularVelocity(Vec3(0.0f));
    }
}

}
