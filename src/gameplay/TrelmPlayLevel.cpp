// TrelmPlay: setting the level up from the stored level and vehicle, starting it when the
// briefing is dismissed, its robot enemies, and the rain levels' lightning.
#include "gameplay/GameplayNames.h"
#include "gameplay/LevelTables.h"
#include "gameplay/NamedObjects.h"
#include "gameplay/Timer.h"
#include "gameplay/TrelmPlay.h"
#include "gameplay/VehicleHealth.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/packages/carphysics/CarController.h"
#include "platform/render/MaterialProperty.h"
#include "platform/render/Renderer.h"
#include "platform/store/StoreService.h"
#include "platform/ui/Text.h"
#include "state/StoredKeys.h"
#include "state/TrelmManager.h"

namespace trelm {
namespace {

constexpr double kFlashSeconds = 0.2;
constexpr double kBetweenFlashesSeconds = 5;
constexpr std::string_view kExposure = MaterialProperty::Exposure;

}

void TrelmPlay::setUpLevel() {
    TrelmManager& m = manager();
    SettingsStore& store = engine().service<StoreService>().store();
    bike = _bus[static_cast<std::size_t>(store.getInt(keys::VehicleNumber))];
    bike->setActive(true);
    holdBus(true);

    m.cursorLock = true;
    m.gameOver = false;
    m.pause = false;
    m.levelComplete = false;
    m.isFly = false;
    m.enemyKilled = 0;

    currentLevel = store.getInt(keys::CurrentLevel);
    const std::size_t level = levels::tableIndex(currentLevel);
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
    playerDamageManager = dynamic_cast<Component*>(&busHealth);
    maxHealth = static_cast<float>(busHealth.hitPoints());

    const GameObject& point = requireNamed(engine(), names::BikePos).child(levels::indexInSet(currentLevel));
    startPosition = point.transform().position();
    startRotation = point.transform().rotation();
    mainPlayer->transform().setPosition(startPosition);
    mainPlayer->transform().setRotation(startRotation);

    if (levels::rains(currentLevel)) {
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
    const std::size_t level = levels::tableIndex(currentLevel);
    timerScript->time = time[level];
    levelStarted = true;
    levelHurdles[level]->setActive(true);
    CheckForGenerateEnemies();
    events().turn(LevelTurn::Started);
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

void TrelmPlay::CheckForGenerateEnemies() {
    const std::size_t level = levels::tableIndex(currentLevel);
    const GameObject& spawns = levelHurdles[level]->requireChild(names::Enemies);
    for (int k = 0; k < roboEnemies[level]; ++k) {
        const Transform& at = spawns.child(static_cast<std::size_t>(k)).transform();
        engine().instantiate(*robotEnemy, at.position(), at.rotation()).setActive(true);
    }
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

}
