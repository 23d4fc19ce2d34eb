#include "gameplay/ParkingBar.h"

#include "gameplay/FadeInOut.h"
#include "gameplay/GameplayNames.h"
#include "gameplay/LevelController.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Image.h"
#include "state/ContentService.h"
#include "state/LevelEvents.h"
#include "state/TrelmManager.h"

namespace trelm {
namespace {

constexpr double kNextTaskSeconds = 1.1;  // the fader is fully dark by then
constexpr double kFinishSeconds = 6;      // the finishing camera's shot before the panel
constexpr double kHaltSeconds = 1.0;      // a stop that only counts holds the bus this long
constexpr float kClearOfStopMetres = 12;  // past the stop's 14 m bay, from its middle

}

void ParkingBar::declare(Declare<ParkingBar>& d) {
    d.field("speed", &ParkingBar::speed);
    d.field("fill", &ParkingBar::fill);
    d.field("inner", &ParkingBar::inner);
    d.field("once", &ParkingBar::once);
    d.op("StartFading", &ParkingBar::StartFading);
    d.op("CheckForNextTask", &ParkingBar::CheckForNextTask);
    d.op("CheckForComplete", &ParkingBar::CheckForComplete);
    d.op("CallLevelComplete", &ParkingBar::CallLevelComplete);
    d.op("LetGo", &ParkingBar::LetGo);
}

// Clearing both the fill and the once flag is what lets the same bar serve another task when it is
// shown again.
void ParkingBar::onEnable() {
    fill = 0;
    inner->transform().setLocalScale(Vec3(0, 1, 1));
    once = false;
}

void ParkingBar::update() {
    if (once || TrelmManager::Instance(engine()).pause) return;
    if (fill >= 1) {
        fill = 1;
        inner->transform().setLocalScale(Vec3(1));
        once = true;
        halted_ = levelController(engine()).mainPlayer;
        if (auto* body = halted_->getComponent<Rigidbody>()) body->setIsKinematic(true);
        StartFading();
        return;
    }
    // Not clamped: the picture may overshoot for one frame before the next sets it full.
    fill += speed * engine().time().deltaTime();
    inner->transform().setLocalScale(Vec3(fill, 1, 1));
}

void ParkingBar::StartFading() {
    TrelmPlay& play = levelController(engine());
    play.taskCounter += 1;
    switch (task(play)) {
    case ParkingTask::FadeAndHide:
        play.fadeScript->StartFading();
        invoke("CheckForNextTask", kNextTaskSeconds);
        break;
    case ParkingTask::EmptyBar:
        CheckForNextTask();
        invoke("LetGo", kHaltSeconds);
        break;
    case ParkingTask::Finish: CheckForComplete(); break;
    case ParkingTask::Count: invoke("LetGo", kHaltSeconds); break;  // counted; the bus drives on
    }
}

void ParkingBar::LetGo() {
    GameObject* body = halted_.get();
    halted_ = nullptr;
    // Not while the level is paused (Resume frees the body) or decided, and not a body put away.
    const TrelmManager& m = TrelmManager::Instance(engine());
    if (!body || !body->activeInHierarchy() || m.pause || m.levelComplete || m.gameOver) return;
    if (auto* rb = body->getComponent<Rigidbody>()) rb->setIsKinematic(false);
}

ParkingTask ParkingBar::task(const TrelmPlay& play) const {
    return engine().service<ContentService>().content().level(play.currentLevel).parkingTask(play.taskCounter);
}

void ParkingBar::CheckForNextTask() {
    inner->transform().setLocalScale(Vec3(0, 1, 1));
    const TrelmPlay& play = levelController(engine());
    // The body goes behind the fade of the task just done, moved on past the stop first: the body
    // the player takes next appears where this one was put away, and must not land in the stop.
    if (task(play) == ParkingTask::FadeAndHide) {
        Transform& t = play.mainPlayer->transform();
        t.setPosition(t.position() + t.forward() * kClearOfStopMetres);
        play.mainPlayer->setActive(false);
    }
}

void ParkingBar::CheckForComplete() {
    TrelmManager& m = TrelmManager::Instance(engine());
    if (m.levelComplete) return;
    m.levelComplete = true;
    TrelmPlay& play = levelController(engine());
    play.mCam->setActive(false);
    if (engine().service<ContentService>().content().level(play.currentLevel).finishCamera)
        play.mainPlayer->requireChild(names::RotateCam).setActive(true);
    invoke("CallLevelComplete", kFinishSeconds);
    play.HideControlles();
    gameObject().requireComponent<Image>().setEnabled(false);
    gameObject().child(0).child(0).requireComponent<Image>().setEnabled(false);
}

void ParkingBar::CallLevelComplete() { engine().service<LevelEvents>().finished(); }

}
