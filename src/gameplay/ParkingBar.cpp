#include "gameplay/ParkingBar.h"

#include "gameplay/FadeInOut.h"
#include "gameplay/GameplayNames.h"
#include "gameplay/LevelController.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Image.h"
#include "state/LevelEvents.h"
#include "state/TrelmManager.h"

namespace trelm {
namespace {

constexpr double kNextTaskSeconds = 1.1;  // the fader is fully dark by then
constexpr double kFinishSeconds = 6;      // the finishing camera's shot before the panel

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
        if (auto* body = levelController(engine()).mainPlayer->getComponent<Rigidbody>()) body->setIsKinematic(true);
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
    switch (play.currentLevel) {
    case 1:
        if (play.taskCounter == 1) {
            play.fadeScript->StartFading();
            invoke("CheckForNextTask", kNextTaskSeconds);
        } else if (play.taskCounter == 2) {
            CheckForNextTask();
        }
        break;
    case 2:
        if (play.taskCounter == 1) {
            play.fadeScript->StartFading();
            invoke("CheckForNextTask", kNextTaskSeconds);
        }
        break;
    case 3:
    case 4:
    case 5: CheckForComplete(); break;
    default: break;  // later levels only count the task
    }
}

void ParkingBar::CheckForNextTask() {
    inner->transform().setLocalScale(Vec3(0, 1, 1));
    const TrelmPlay& play = levelController(engine());
    if ((play.currentLevel == 1 || play.currentLevel == 2) && play.taskCounter == 1) play.mainPlayer->setActive(false);
}

void ParkingBar::CheckForComplete() {
    TrelmManager& m = TrelmManager::Instance(engine());
    if (m.levelComplete) return;
    m.levelComplete = true;
    TrelmPlay& play = levelController(engine());
    play.mCam->setActive(false);
    const int level = play.currentLevel;
    if (level != 1 && level != 2 && level != 7 && level != 8) play.mainPlayer->requireChild(names::RotateCam).setActive(true);
    invoke("CallLevelComplete", kFinishSeconds);
    play.HideControlles();
    gameObject().requireComponent<Image>().setEnabled(false);
    gameObject().child(0).child(0).requireComponent<Image>().setEnabled(false);
}

void ParkingBar::CallLevelComplete() { engine().service<LevelEvents>().finished(); }

}
