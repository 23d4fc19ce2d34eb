#pragma once
// A level controller for headless runs and pictures that look only at the bodies and the fight:
// every camera, control set, light, panel and text it switches is a bare stand-in, and each of
// the twenty level holders carries four enemy spawn points.
#include <functional>
#include <string>

#include "gameplay/GameplayNames.h"
#include "gameplay/Timer.h"
#include "gameplay/TrelmPlay.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/GameData.h"

namespace trelm::test {

// Adds the controller to `s` with `bus` as its only `_bus` entry, `flyBus` and the floating
// `score` template; spawn point k of every level stands at `spawnAt(k)`.
inline TrelmPlay& addStandInController(Scene& s, GameObject& bus, GameObject& flyBus, GameObject& score,
                                       const std::function<Vec3(int)>& spawnAt) {
    if (!s.engine().service<ContentService>().loaded()) useSourceContent(s.engine());
    GameObject& c = s.create("Controller");
    TrelmPlay& play = c.addComponent<TrelmPlay>();
    Timer& timer = c.addComponent<Timer>();
    timer.timerText = &s.create("TimerText").addComponent<Text>();
    play._bus.push_back(&bus);
    play.flyBike = &flyBus;
    play.robot = &s.create("Robot");
    play.scoreText = &score;
    play.timerScript = &timer;
    for (Ref<GameObject>* o : {&play.mCam, &play.flyCam, &play.roboCam, &play.trafficSpawner, &play.map,
                               &play.controllesBt, &play.bikeControlles, &play.flyUI, &play.roboUI, &play.switchModeBt,
                               &play.normalLight, &play.rainLight, &play.storyPanel, &play.pausePanel,
                               &play.gameOverPanel, &play.levelCompletePanel})
        *o = &s.create("Part");
    play.totalEnemyText = &s.create("Total").addComponent<Text>();
    play.killedEnemyText = &s.create("Killed").addComponent<Text>();
    play.healthBar = &s.create("Health").addComponent<Image>();
    for (int i = 0; i < 20; ++i) {
        GameObject& h = s.create("Level");
        GameObject& spawns = s.create(std::string(names::Enemies), &h);
        for (int k = 0; k < 4; ++k) s.create("Spawn", &spawns).transform().setPosition(spawnAt(k));
        h.setActive(false);
        play.levelHurdles.push_back(&h);
    }
    return play;
}

}
