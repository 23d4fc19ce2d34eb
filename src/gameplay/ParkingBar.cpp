#include "gameplay/ParkingBar.h"

#include "gameplay/FadeInOut.h"
#include "gameplay/GameplayNames.h"
#include "gameplay/TrelmPlay.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Image.h"
#include "state/ContentService.h"
#include "state/TrelmManager.h"

namespace trelm {
namespace {

constexpr double kNextTaskSeconds = 1.1;  // the fader is fully dark by then
constexpr double kFinishSeconds = 6;      // the finishing camera's shot before the panel

TrelmPlay& controller(Engine& engine) { return TrelmPlay::trelmPlayScript(engine).require(); }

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
}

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
        // The vehicle stays parked: nothing here lets it go again.
        if (auto* body = controller(engine()).mainPlayer->getComponent<Rigidbody>()) body->setIsKinematic(true);
        StartFading();
        return;
    }
    // Not clamped: the picture may overshoot for one frame before the next sets it full.
    fill += speed * engine().time().deltaTime();
    inner->transform().setLocalScale(Vec3(fill, 1, 1));
}

void ParkingBar::StartFading() {
    TrelmPlay& play = controller(engine());
    play.taskCounter += 1;
    switch (task(play)) {
    case ParkingTask::FadeAndHide:
        play.fadeScript->StartFading();
        invoke("CheckForNextTask", kNextTaskSeconds);
        break;
    case ParkingTask::EmptyBar: CheckForNextTask(); break;
    case ParkingTask::Finish: CheckForComplete(); break;
    case ParkingTask::Count: break;  // only counted
    }
}

ParkingTask ParkingBar::task(const TrelmPlay& play) const {
    return engine().service<ContentService>().content().level(play.currentLevel).parkingTask(play.taskCounter);
}

void ParkingBar::CheckForNextTask() {
    inner->transform().setLocalScale(Vec3(0, 1, 1));
    const TrelmPlay& play = controller(engine());
    // The body goes behind the fade of the task just done.
    if (task(play) == ParkingTask::FadeAndHide) play.mainPlayer->setActive(false);
}

void ParkingBar::CheckForComplete() {
    TrelmManager& m = TrelmManager::Instance(engine());
    if (m.levelComplete) return;
    m.levelComplete = true;
    TrelmPlay& play = controller(engine());
    play.mCam->setActive(false);
    if (engine().service<ContentService>().content().level(play.currentLevel).finishCamera)
        play.mainPlayer->requireChild(names::RotateCam).setActive(true);
    invoke("CallLevelComplete", kFinishSeconds);
    play.HideControlles();
    gameObject().requireComponent<Image>().setEnabled(false);
    gameObject().child(0).child(0).requireComponent<Image>().setEnabled(false);
}

void ParkingBar::CallLevelComplete() { controller(engine()).LevelComplete(); }

}
