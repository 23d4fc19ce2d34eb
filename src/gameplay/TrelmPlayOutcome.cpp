// TrelmPlay's outcome operations: kills, completion, failure, pause and leaving the level.
#include <string>
#include <utility>

#include "gameplay/GameplayNames.h"
#include "gameplay/TrelmPlay.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/services/Ads.h"
#include "platform/services/Analytics.h"
#include "platform/store/StoreService.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "state/ContentService.h"
#include "state/StoredKeys.h"
#include "state/StoredRange.h"
#include "state/TrelmManager.h"

namespace trelm {
namespace {

constexpr float kPanelSeconds = 1;
constexpr float kOutcomePanelDelaySeconds = 2;
constexpr double kPausePanelOffSeconds = 1.1;

// A panel popping in (or out) to `to`, calling `then` on the controller when it has.
ScaleTween panelTween(GameObject& controller, Vec3 to, Ease curve, float delay, std::string then) {
    ScaleTween t;
    t.to = to;
    t.seconds = kPanelSeconds;
    t.delay = delay;
    t.ease = curve;
    t.onComplete = std::move(then);
    t.completeTarget = &controller;
    return t;
}

}

int TrelmPlay::lastLevel() const { return engine().service<ContentService>().content().levelCount(); }

void TrelmPlay::CheckForLevelComplete() {
    TrelmManager& m = manager();
    m.enemyKilled += 1;
    killedEnemyText->setText(std::to_string(m.enemyKilled));
    // A score that cannot be shown is logged; the kill still counts and pays.
    engine().guarded(*this, "InstScore", [this] { InstScore(); });
    SettingsStore& store = engine().service<StoreService>().store();
    store.setInt(keys::Coins, addCoins(store.getInt(keys::Coins), kCoinsPerKill));
    if (m.enemyKilled >= m.totalEnemy) {
        m.levelComplete = true;
        LevelComplete();
    }
}

void TrelmPlay::LevelComplete() {
    TrelmManager& m = manager();
    if (m.gameOver) return;
    if (m.pause) {
        completeOnResume_ = m.levelComplete;  // a win that came during the pause waits for Resume
        return;
    }
    engine().service<Analytics>().levelEvent(events::Success, currentLevel);
    m.levelComplete = true;
    HideControlles();
    levelCompletePanel->setActive(true);
    engine().service<Tweens>().scaleTo(
        *levelCompletePanel,
        panelTween(gameObject(), Vec3(1.0f), Ease::EaseOutBack, kOutcomePanelDelaySeconds, "FailAndCompleteAd"));
    SettingsStore& store = engine().service<StoreService>().store();
    const int lock = store.getInt(keys::LevelLock);
    if (currentLevel == lock && lock < lastLevel()) store.setInt(keys::LevelLock, lock + 1);
    saveOutcome();
    events().turn(LevelTurn::Won);
}

void TrelmPlay::GameOver() {
    TrelmManager& m = manager();
    if (m.levelComplete) return;
    if (m.pause) {
        // The world runs on under the pause panel, so the body can die there: the loss waits for Resume.
        failOnResume_ = true;
        return;
    }
    m.failBody = mainPlayer == robot ? "robot" : mainPlayer == flyBike ? "fly" : "bus";
    engine().service<Analytics>().levelEvent(events::Fail, currentLevel, m.failReason);
    m.gameOver = true;
    HideControlles();
    gameOverPanel->setActive(true);
    engine().service<Tweens>().scaleTo(
        *gameOverPanel,
        panelTween(gameObject(), Vec3(1.0f), Ease::EaseOutBack, kOutcomePanelDelaySeconds, "FailAndCompleteAd"));
    saveOutcome();
    events().turn(LevelTurn::Lost);
}

void TrelmPlay::saveOutcome() {
    // A crash after the player saw the level won or lost must not take the win, its lock or its
    // coins with it. One commit to the log, well under a millisecond; later kills wait for the
    // next scene load.
    if (std::exchange(outcomeSaved_, true)) return;
    engine().service<StoreService>().store().flush();
}

void TrelmPlay::FailAndCompleteAd() { engine().service<Audio>().setPaused(true); }

void TrelmPlay::Pause() {
    TrelmManager& m = manager();
    if (m.gameOver || m.levelComplete) return;
    engine().service<Analytics>().levelEvent(events::Pause, currentLevel);
    m.pause = true;
    HideControlles();
    setKinematic(true);
    engine().service<Audio>().setPaused(true);
    pausePanel->setActive(true);
    Tweens& tweens = engine().service<Tweens>();
    // A shrink still running from a Resume just before would bring the controls back at its end.
    tweens.stop(*pausePanel);
    tweens.scaleTo(*pausePanel, panelTween(gameObject(), Vec3(1.0f), Ease::EaseOutBack, 0, "PauseAd"));
    events().turn(LevelTurn::Paused);
}

void TrelmPlay::PauseAd() { engine().service<Ads>().showFullscreen(); }

void TrelmPlay::Resume() {
    TrelmManager& m = manager();
    m.pause = false;
    const bool failing = std::exchange(failOnResume_, false) && !m.levelComplete && !m.gameOver;
    const bool completing = std::exchange(completeOnResume_, false) && m.levelComplete && !m.gameOver;
    // A body that died during the pause is gone; there is nothing left to set moving.
    if (!failing) setKinematic(false);
    engine().service<Audio>().setPaused(false);
    Tweens& tweens = engine().service<Tweens>();
    tweens.stop(*pausePanel);
    // Completing or failing, the controls stay hidden under the outcome panel. A panel that is not
    // up (a Resume with no pause before it) has no animation to wait for, but the controls come
    // back at the same moment.
    const std::string then = completing || failing ? "" : "ShowControlles";
    if (pausePanel->activeInHierarchy())
        tweens.scaleTo(*pausePanel, panelTween(gameObject(), Vec3(0.0f), Ease::EaseInBack, 0, then));
    else if (!then.empty())
        invoke(then, kPanelSeconds);
    panelOffDue_ = engine().time().time() + kPausePanelOffSeconds;
    invoke("FalsePausePanel", kPausePanelOffSeconds);
    events().turn(LevelTurn::Resumed);
    if (completing) LevelComplete();
    if (failing) GameOver();
}

void TrelmPlay::FalsePausePanel() {
    // A pause since the Resume that asked for this keeps its panel, and so does a later Resume,
    // which sends its own call.
    if (manager().pause || panelOffDue_ > engine().time().time() + kTimeEps) return;
    pausePanel->setActive(false);
}

void TrelmPlay::OnApplicationPause() {
    if (levelRunning() && !manager().pause) Pause();
}

void TrelmPlay::Replay() {
    engine().service<Analytics>().levelEvent(events::Restart, currentLevel);
    engine().time().setTimeScale(1);
    engine().loadScene(engine().activeSceneIndex());
}

void TrelmPlay::NextLevel() {
    engine().time().setTimeScale(1);
    engine().service<Analytics>().levelEvent(events::Next, currentLevel);
    SettingsStore& store = engine().service<StoreService>().store();
    const int stored = store.getInt(keys::CurrentLevel);
    if (stored < lastLevel()) store.setInt(keys::CurrentLevel, stored + 1);
    manager().cursorLock = false;
    engine().loadScene(positions::VehicleSelection);
    engine().service<Ads>().showFullscreen();
}

void TrelmPlay::GotoMenu() {
    engine().service<Analytics>().levelEvent(events::Home, currentLevel);
    manager().cursorLock = false;
    engine().time().setTimeScale(1);
    engine().loadScene(positions::MainMenu);
    engine().service<Ads>().showFullscreen();
}

}
