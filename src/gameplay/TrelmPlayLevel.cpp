// TrelmPlay: setting the level up from the level data, the stored level and vehicle, starting it
// when the briefing is dismissed, its robot enemies, and the rain levels' lightning.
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
#include "platform/render/MaterialProperty.h"
#include "platform/render/Renderer.h"
#include "platform/store/StoreService.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "state/ContentService.h"
#include "state/StoredKeys.h"
#include "state/StoredRange.h"
#include "state/TrelmManager.h"

namespace trelm {
namespace {

constexpr double kFlashSeconds = 0.2;
// Counted from the end of a flash, so flashes begin every 5.2 s: at 0, 5.2, 10.4 and so on.
constexpr double kBetweenFlashesSeconds = 5;
constexpr std::string_view kExposure = MaterialProperty::Exposure;

// The controller keeps the health as a plain Component, and updateHealthBar casts it back to
// VehicleHealth. Null goes in and comes out as null.
Component* asComponent(VehicleHealth* h) { return dynamic_cast<Component*>(h); }

}

// Fills four parallel lists with one entry per level in data order, so level 3 is entry 2 in each.
// They are emptied first, because the loop appends and would otherwise add to values the scene
// stored.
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

// Brings the level to its waiting state behind the briefing. The order matters: the tables come
// before the health taken from them, the bus is chosen before it is held, placed or made the
// player's body, and the start pose is saved before it is applied.
void TrelmPlay::setUpLevel() {
    TrelmManager& m = manager();
    readTables();
    SettingsStore& store = engine().service<StoreService>().store();
    // The upper bound is the last index: with three buses the range is 0 to 2. The list must not
    // be empty.
    const int vehicle = readClamped(store, keys::VehicleNumber, 0, static_cast<int>(_bus.size()) - 1, log());
    // Replaces whatever the scene wired to `bike`; from here on the name means the chosen bus, and
    // the mode change and the controls use it too.
    bike = _bus[static_cast<std::size_t>(vehicle)];
    bike->setActive(true);
    holdBus(true);

    // The manager is shared across the engine, so the last level's result may still be in it.
    // ShowControlles returns early on gameOver, levelComplete or pause, and one left set would
    // keep the controls hidden after the briefing.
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
    // Time scale and the audio pause are engine settings too, so a halt left by an earlier pause
    // is lifted here.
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
    // Read after setHitPoints, so the bar starts full: the first fill divides the number by
    // itself.
    maxHealth = static_cast<float>(busHealth.hitPoints());

    // The child index is not currentLevel - 1, because levels may share a pose: if levels 1 and 2
    // start at the same place, both use child 0 and level 3 uses child 1.
    const GameObject& point = requireNamed(engine(), names::BikePos).child(content.startIndex(currentLevel));
    startPosition = point.transform().position();
    startRotation = point.transform().rotation();
    mainPlayer->transform().setPosition(startPosition);
    mainPlayer->transform().setRotation(startRotation);

    if (row.rain) {
        normalLight->setActive(false);
        rainLight->setActive(true);
        Renderer& renderer = engine().service<Renderer>();
        // Saved before the swap, since onDestroy needs the old sky to put it back.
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
    // The comparison leaves alone a sky that something else has set since, and the null check
    // covers an engine with no renderer to find.
    if (renderer && rainSky && renderer->skybox == rainSky) renderer->skybox = skyBefore_;
}

void TrelmPlay::StartLevel() {
    if (levelStarted) return;  // one start per level: a second would reset the clock and spawn again
    requireNamed(engine(), names::TypingSound).requireComponent<AudioSource>().stop();
    storyPanel->setActive(false);
    ShowControlles();
    holdBus(false);
    const std::size_t level = levelIndex();
    // Set before levelStarted: the timer's default is 0, and a clock running from there would lose
    // the level in its first update.
    timerScript->time = time[level];
    levelStarted = true;
    levelHurdles[level]->setActive(true);
    // Sent after levelStarted is set, so a listener that asks hasStarted gets true.
    events().turn(LevelTurn::Started);
    CheckForGenerateEnemies();
}

// The bus stands on its handbrake through the briefing: the keys and pedals reach it only once
// the level has started.
void TrelmPlay::holdBus(bool hold) {
    // A bus without a CarController is skipped, so holding and releasing have no effect on it.
    CarController* car = bike ? bike->getComponent<CarController>() : nullptr;
    if (!car) return;
    car->useAxes = !hold;
    // Zeroed in both directions, so the bus neither rolls into the briefing nor starts with old
    // input when it is handed over.
    car->setThrottle(0);
    car->setSteer(0);
    car->setHandbrake(hold);
}

std::size_t TrelmPlay::levelIndex() const {
    engine().service<ContentService>().content().level(currentLevel);  // a content error outside the levels
    // Level numbers count from 1 and the lists from 0, so level 1 gives 0; the check above keeps 0
    // - 1 from wrapping to a huge index.
    return static_cast<std::size_t>(currentLevel - 1);
}

void TrelmPlay::CheckForGenerateEnemies() {
    const std::size_t level = levelIndex();
    const GameObject& spawns = levelHurdles[level]->requireChild(names::Enemies);
    for (int k = 0; k < roboEnemies[level]; ++k) {
        // Robot k takes child k, so "Enemies" needs at least as many children as the level places
        // robots; extra children stay unused.
        const Transform& at = spawns.child(static_cast<std::size_t>(k)).transform();
        engine().instantiate(*robotEnemy, at.position(), at.rotation()).setActive(true);
    }
}

void TrelmPlay::Lightning() { startRoutine(lightningRoutine()); }

// Raises the sky's exposure for each flash and sets it back to 1. The loop has no exit of its own.
// The sky is fetched again after each wait, as it may have been swapped or removed in between, and
// a missing sky only skips that step.
Routine TrelmPlay::lightningRoutine() {
    for (;;) {
        if (const MaterialPtr sky = engine().service<Renderer>().skybox) sky->setFloat(kExposure, targetExposure);
        co_await waitSeconds(kFlashSeconds);
        if (const MaterialPtr sky = engine().service<Renderer>().skybox) sky->setFloat(kExposure, 1.0f);
        co_await waitSeconds(kBetweenFlashesSeconds);
    }
}

}
