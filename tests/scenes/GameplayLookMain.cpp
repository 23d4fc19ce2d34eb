// Pictures of the gameplay scene as a player meets it, for a look by eye (not a test), drawn
// offscreen at the size given (1280 x 720 without): gameplay_look DIR [WIDTH HEIGHT [LEFT TOP RIGHT
// BOTTOM]], the last four a phone's insets in pixels, its notch and corners drawn. Level 1's
// briefing, the bus driving with a kill's score rising, the flying bus, the robot, the pause
// panel and the complete panel; level 3 in the rain; level 20 mid-fight (the cannon's flash and
// tracers on a locked enemy, its kill, and the wreck burning under the jets).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/Game.h"
#include "gameplay/TrelmPlay.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/render/gl/GlBackend.h"
#include "platform/store/StoreService.h"
#include "state/StoredKeys.h"

namespace trelm {
namespace {

constexpr const char* kSource = "look";

struct Look {
    Game& game;
    std::string folder, suffix;
    bool ok = true;

    Engine& engine() { return game.engine(); }
    TrelmPlay& play() { return TrelmPlay::trelmPlayScript(engine()).require(); }
    void seconds(double s) {
        for (int i = 0, n = static_cast<int>(s * 60 + 0.5); i < n; ++i) game.frame();
    }
    void axis(const char* name, float v) { engine().service<Input>().setAxis(name, kSource, v); }
    void button(const char* name, bool held) { engine().service<Input>().setButton(name, kSource, held); }
    // Taps "Fire1" `shots` times, one every eight frames.
    void fire(int shots) {
        for (int i = 0; i < shots; ++i) {
            button("Fire1", true);
            game.frame();
            button("Fire1", false);
            for (int k = 0; k < 7; ++k) game.frame();
        }
    }
    void shoot(const std::string& name) {
        const std::string path = folder + "/" + name + suffix + ".png";
        std::string error;
        if (!engine().service<Renderer>().screenshot(path, error)) {
            std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
            ok = false;
            return;
        }
        std::printf("wrote %s\n", path.c_str());
    }
};

int run(const std::string& folder, int width, int height, const ScreenInsets& insets) {
    Options options;
    Game game(options, true);
    std::string error;
    auto backend = GlBackend::offscreen(width, height, error);
    if (!backend) {
        std::fprintf(stderr, "no offscreen drawing here: %s\n", error.c_str());
        return 1;
    }
    game.engine().service<Renderer>().setBackend(std::move(backend));
    game.engine().log().setEcho(false);
    SettingsStore& store = game.engine().service<StoreService>().store();
    store.setInt(keys::CurrentLevel, 1);
    // A phone's insets, the notch and corners drawn over the pictures.
    game.setSafeArea(insets);
    Look look{game, folder,
              "_" + std::to_string(width) + "x" + std::to_string(height) + (insets.none() ? "" : "_notch")};

    game.start(4);
    look.seconds(3);
    look.shoot("level_briefing");
    look.play().StartLevel();
    look.axis("Vertical", 1);
    look.seconds(3.5);
    look.play().CheckForLevelComplete();
    look.seconds(0.4);
    look.shoot("level_drive");
    look.axis("Vertical", 0);
    look.play().ChangeMode("fly");
    look.axis("Vertical", 0.6f);
    look.axis("Horizontal", 0.5f);
    look.seconds(3);
    look.shoot("level_fly");
    look.axis("Vertical", 0);
    look.axis("Horizontal", 0);
    look.play().ChangeMode("robot");
    look.seconds(2.5);
    look.axis("Vertical", 1);
    look.seconds(1);
    look.shoot("level_robot");
    look.axis("Vertical", 0);
    look.play().Pause();
    look.seconds(1.2);
    look.shoot("level_paused");
    look.play().Resume();
    look.seconds(1.2);
    look.play().CheckForLevelComplete();
    look.seconds(3.2);
    look.shoot("level_complete");

    store.setInt(keys::CurrentLevel, 3);
    game.engine().loadScene(4);
    look.seconds(0.1);
    look.play().StartLevel();
    look.axis("Vertical", 1);
    look.seconds(2.5);
    look.shoot("level_rain");

    // Level 20 in full fight: an enemy car set down ahead of the bus takes the cannon.
    store.setInt(keys::CurrentLevel, 20);
    game.engine().loadScene(4);
    look.seconds(0.1);
    look.play().StartLevel();
    look.seconds(4);
    GameObject& bus = *look.play().mainPlayer;
    for (GameObject* car : game.engine().findAllWithTag("Enemy")) {
        if (car->name().rfind("EnemyCar", 0) != 0) continue;
        const Transform& t = bus.transform();
        car->transform().setPosition(t.position() + t.forward() * 36.0f + t.right() * 3.0f + Vec3(0, 1, 0));
        car->transform().setRotation(t.rotation());
        break;
    }
    look.seconds(0.5);
    look.fire(2);
    look.button("Fire1", true);
    game.frame();
    game.frame();
    look.shoot("level_combat");
    look.button("Fire1", false);
    look.fire(3);
    look.seconds(0.15);
    look.shoot("level_combat_blast");
    look.seconds(0.7);
    look.shoot("level_combat_wreck");
    for (const LogLine& l : game.engine().log().lines())
        if (l.level == LogLevel::Error) std::fprintf(stderr, "error: %s\n", l.text.c_str());
    return look.ok ? 0 : 1;
}

}
}

int main(int argc, char** argv) {
    const int width = argc > 3 ? std::atoi(argv[2]) : 1280, height = argc > 3 ? std::atoi(argv[3]) : 720;
    trelm::ScreenInsets insets;
    if (argc > 7)
        insets = {static_cast<float>(std::atoi(argv[4])), static_cast<float>(std::atoi(argv[5])),
                  static_cast<float>(std::atoi(argv[6])), static_cast<float>(std::atoi(argv[7]))};
    return trelm::run(argc > 1 ? argv[1] : ".", width, height, insets);
}
