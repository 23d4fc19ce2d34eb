/*
 * Joins the controller to the level's events and does its per-frame work. Waking subscribes the
 * outcome methods to LevelEvents, and start then sets the level up. Each update turns the pause
 * key into Pause or Resume and redraws the health bar from mainPlayer and playerDamageManager,
 * which set-up and every mode change assign. Respawn moves the current body back to the pose that
 * set-up saved.
 */
#include "gameplay/TrelmPlay.h"

#include "effects/ControlsPage.h"
#include "effects/ScaleBtnEffect.h"
#include "gameplay/ApplicationPauseRelay.h"
#include "gameplay/FadeInOut.h"
#include "gameplay/GameplayNames.h"
#include "gameplay/NamedObjects.h"
#include "gameplay/Timer.h"
#include "gameplay/VehicleHealth.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/packages/character/CharacterHealth.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "state/ContentService.h"
#include "state/StoredKeys.h"
#include "state/StoredRange.h"
#include "state/TrelmManager.h"

// The controller's declaration, its frame, the floating score and the respawn. Setting the level
// up and starting it are in TrelmPlayLevel.cpp, the bodies and their controls in
// TrelmPlayModes.cpp, the outcome in TrelmPlayOutcome.cpp.
namespace trelm {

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

    // Registered by name: a button bound to one of these strings loses its action if the string
    // changes.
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
    // Pause is left out on purpose, because Respawn is pressed on the pause panel and must still
    // find the level running.
    return levelStarted && !m.gameOver && !m.levelComplete;
}

LevelEvents& TrelmPlay::events() const { return engine().service<LevelEvents>(); }

void TrelmPlay::awake() {
    // Published before start, so code that looks the controller up by engine can find it before
    // the level is set up.
    trelmPlayScript(engine()) = Ref<TrelmPlay>(this);
    // The reports of the level's scripts and of combat arrive as the outcome operations.
    LevelEvents& ev = events();
    // LevelEvents reads the level through the LevelFacts overrides, which return currentLevel,
    // mainPlayer and levelStarted as they are at the moment of the call.
    ev.setLevel(*this, *this);
    ev.onKill(*this, [this](const Kill&) { CheckForLevelComplete(); });
    ev.onPlayerDeath(*this, [this](const PlayerDeath&) { GameOver(); });
    ev.onFinished(*this, [this] { LevelComplete(); });
    ev.onApplicationPaused(*this, [this] {
        // The notice can come after the object is destroyed but before it is gone, so that is
        // checked before any member is used.
        if (!gameObject().destroyed()) engine().guarded(*this, "application pause", [this] { OnApplicationPause(); });
    });
    engine().service<ApplicationPauseRelay>();
}

void TrelmPlay::start() { setUpLevel(); }

void TrelmPlay::update() {
    // A key pressed for the keys page's question answers it and does nothing else.
    if (levelStarted && engine().service<Input>().getKeyDown(kPauseKey) && !ControlsPage::askingForKey(engine())) {
        // The shared pause flag picks the direction, so the key also closes a pause that the
        // button or a lost focus opened. Before StartLevel the key does nothing.
        if (manager().pause) Resume();
        else Pause();
    }
    updateHealthBar();
}

// The fill comes from one of two sources. Vehicles divide their hit points by maxHealth, which
// set-up takes from the chosen bus; the flying bus starts with the same number, so one divisor
// serves both, and 150 points left of 200 fill 0.75. The robot divides by its own maximum.
void TrelmPlay::updateHealthBar() {
    const GameObject* body = mainPlayer.get();
    if (!body || body->destroyed()) return;  // a wreck took its place: the bar keeps its last fill
    // The cast gives null while the body is the robot, since ChangeMode then stores no vehicle
    // health, and the character branch takes over.
    if (auto* vehicle = dynamic_cast<VehicleHealth*>(playerDamageManager.get())) {
        healthBar->setFillAmount(static_cast<float>(vehicle->hitPoints()) / maxHealth);
    } else if (const CharacterHealth* character = body->getComponent<CharacterHealth>()) {
        healthBar->setFillAmount(character->health / character->maxHealth);
    }
}

void TrelmPlay::InstScore() {
    GameObject& canvas = requireNamed(engine(), names::ControlsCanvas);
    GameObject& score = engine().instantiate(*scoreText, &canvas);
    // Both positions are zeroed, as a clone with a RectTransform is placed by its anchor; the aim
    // is the same spot whatever offset the template has.
    score.transform().setLocalPosition(Vec3(0.0f));
    if (auto* rect = score.getComponent<RectTransform>()) rect->setAnchoredPosition(Vec2(0.0f));
    score.setActive(true);
    // Holds the newest clone only; the next score replaces the reference and leaves the older
    // object alone.
    temp = &score;
}

// A body without a Rigidbody is left as it is, so callers need not check, but mainPlayer itself
// must be set.
void TrelmPlay::setKinematic(bool on) {
    if (auto* body = mainPlayer->getComponent<Rigidbody>()) body->setIsKinematic(on);
}

// Works on whichever body is current and does not change the mode: a flying bus or robot also goes
// to the level's start point. The checks come first so that a decided or already lost level is
// never moved.
void TrelmPlay::Respawn() {
    if (!levelRunning()) return;  // nothing to put back before the start or after the outcome
    if (failOnResume_) {
        Resume();  // the body died under the pause panel: nothing to put back, the level is lost
        return;
    }
    Transform& t = mainPlayer->transform();
    // Kinematic during the move, so that forces and contacts do not push the body while its pose
    // is being replaced.
    setKinematic(true);
    t.setPosition(startPosition);
    t.setRotation(startRotation);
    // From the pause panel it goes straight back into play; Resume frees the body.
    if (manager().pause) Resume();
    else setKinematic(false);
    // Done last, after the body has been released, so that the speed it had before the move does
    // not carry it away from the start point.
    if (auto* body = mainPlayer->getComponent<Rigidbody>()) {
        body->setVelocity(Vec3(0.0f));
        body->setAngularVelocity(Vec3(0.0f));
    }
}

}
