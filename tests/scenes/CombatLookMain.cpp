// Pictures of the level's combat drawn offscreen, for a look by eye (not a test): the bus on a
// road with the combat prefabs, an enemy car and a robot coming at it and firing, a jet passing
// over; the bus's gun locked on the car (the marker), its rounds hitting (tracers, sparks), the
// car burning and blowing up (the blast, the wreck thrown); then the flying bus's missile.
// Writes combat_fight.png, combat_lock.png, combat_burning.png, combat_blast.png and
// combat_missile.png into the folder given.
#include <cstdio>
#include <string>

#include "combat/BattleCenter.h"
#include "combat/DamageManager.h"
#include "combat/GetWeaponLauncher.h"
#include "combat/PlayerDead.h"
#include "gameplay/GameplayNames.h"
#include "gameplay/Timer.h"
#include "gameplay/TrelmPlay.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/packages/carphysics/CarPresets.h"
#include "platform/packages/flight/Aircraft.h"
#include "platform/packages/weapons/WeaponController.h"
#include "platform/packages/weapons/WeaponLauncher.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Renderer.h"
#include "platform/render/gl/GlBackend.h"
#include "platform/store/StoreService.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/CarRig.h"
#include "scenes/CombatPrefabs.h"
#include "scenes/ModelSpawner.h"
#include "scenes/models/CityModels.h"
#include "scenes/models/ModelKit.h"
#include "state/StoredKeys.h"
#include "state/TrelmManager.h"
#include "support/StandInController.h"

namespace trelm {
namespace {

// A fixed step, so the frame counts below are times: 60 frames are one second of play.
constexpr double kFrame = 1.0 / 60.0;

// Owns the engine and the scene's main objects for the whole run. The engine is declared first and
// is therefore destroyed last, after the members that work with it. The raw pointers are null
// until build has run.
struct Look {
    Engine engine;
    ModelSpawner models;
    TrelmPlay* play = nullptr;
    GameObject *bus = nullptr, *flyBus = nullptr, *cam = nullptr;
    LevelCombat combat;

    // Fills the scene in the order its parts depend on each other: surroundings and camera, the
    // two buses, the named objects, the controller, and last the combat, which needs pointers to
    // all of them.
    void build(Scene& s) {
        Renderer& renderer = engine.service<Renderer>();
        auto sky = std::make_shared<Material>("Sky");
        sky->setColorProperty("_SkyTint", {0.28f, 0.5f, 0.9f, 1});
        sky->setColorProperty("_HorizonColor", {0.8f, 0.88f, 0.96f, 1});
        sky->setColorProperty("_GroundColor", {0.4f, 0.38f, 0.35f, 1});
        sky->setFloat("_Exposure", 1.0f);
        renderer.skybox = sky;
        renderer.ambient = {0.5f, 0.52f, 0.58f, 1};
        // The fog has the same colour as the sky's horizon, so the road fades into the sky between
        // 150 and 600 m instead of ending at an edge.
        renderer.fog = {FogMode::Linear, {0.8f, 0.88f, 0.96f, 1}, 150.0f, 600.0f, 0.0f};
        const float tile = CityModels::TileSize;
        // Seventeen tiles, from six behind the origin to ten ahead of it.
        for (int i = -6; i <= 10; ++i) models.spawn(s, ModelKit::roadStraight()).transform().setPosition({0, 0, i * tile});
        GameObject& ground = s.create("Ground");
        ground.setTag("Scene");
        // The box is 2 high and centred at -1, so its top is at y 0.
        ground.transform().setPosition({0, -1, 0});
        ground.addComponent<BoxCollider>().setSize({2000, 2, 2000});
        GameObject& sun = s.create("Sun");
        sun.transform().setEulerAngles({50, -35, 0});
        sun.addComponent<Light>().intensity = 1.1f;
        cam = &s.create("Camera");
        cam->addComponent<Camera>().fieldOfView = 55;

        const Model busModel = ModelKit::bus();
        bus = &models.spawn(s, busModel);
        bus->setName("Bus");
        bus->setTag(std::string(tags::Player));
        CarRig::rig(*bus, busModel, carPreset(CarPreset::CityBus), false);
        bus->addComponent<DamageManager>();
        bus->addComponent<PlayerDead>();
        flyBus = &models.spawn(s, ModelKit::flyingBus());
        flyBus->setTag(std::string(tags::Player));
        auto& hull = flyBus->addComponent<BoxCollider>();
        hull.setSize({2.5f, 3, 10});
        // Half the hull's height, so the box stands on the body's origin instead of being sunk
        // halfway below it.
        hull.setCenter({0, 1.5f, 0});
        flyBus->addComponent<Rigidbody>().setMass(8000);
        flyBus->addComponent<Aircraft>().directVelocity = true;
        flyBus->addComponent<DamageManager>();
        // Kept off during the road pictures; run goes over to this body with ChangeMode for the
        // missile.
        flyBus->setActive(false);

        GameObject& starts = s.create(std::string(names::BikePos));
        // All ten starts share one spot, so the bus's place, and with it the framing, does not
        // depend on which one is used.
        for (int i = 0; i < 10; ++i) s.create("Start", &starts).transform().setPosition({2, 0.2f, -20});
        // These objects carry the names from GameplayNames and are created before the controller
        // is added.
        s.create(std::string(names::TypingSound)).addComponent<AudioSource>();
        s.create(std::string(names::TimeAlert)).addComponent<AudioSource>();
        s.create(std::string(names::ControlsCanvas));
        GameObject& score = s.create("Score");
        score.addComponent<Text>().setText("+100");
        score.setActive(false);
        play = &test::addStandInController(s, *bus, *flyBus, score, [](int) { return Vec3(-14, 0.2f, 40); });
        GameObject& centre = s.create("BattleCenter");
        centre.transform().setPosition({0, 40, 60});
        centre.addComponent<BattleCenter>().FixedFloor = true;
        CombatWiring w;
        w.play = play;
        w.buses = {bus};
        w.flyBus = flyBus;
        // The robot is read from the controller, so this can be filled in only after
        // addStandInController has run.
        w.robot = play->robot.get();
        w.battleCenter = &centre;
        w.models = &models;
        combat = addLevelCombat(s, w);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(kFrame);
    }
    // Reports a failure and returns false instead of stopping, so run can still try the remaining
    // pictures and count the good ones.
    bool shot(const std::string& path) {
        std::string error;
        if (!engine.service<Renderer>().screenshot(path, error)) {
            std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
            return false;
        }
        std::printf("wrote %s\n", path.c_str());
        return true;
    }
    // Puts the camera there and draws a frame from it.
    void look(Vec3 from, Vec3 at) {
        // The position is set first because lookAt turns the camera from where it stands. The
        // frame run afterwards also moves the fight on by a sixtieth of a second.
        cam->transform().setPosition(from);
        cam->transform().lookAt(at);
        frames(1);
    }
    // Holds the button down for one frame. The release is set but no frame is run for it, so
    // callers must run at least one before tapping again, or the two taps merge into one press.
    void tapFire(const char* button) {
        engine.service<Input>().setButton(button, "look", true);
        frames(1);
        engine.service<Input>().setButton(button, "look", false);
    }
};

// Plays the fight in a fixed order and takes five pictures on the way. The frame counts between
// the steps decide what each picture catches, so changing one shifts all that come after it.
int run(const std::string& dir) {
    Look l;
    Engine& engine = l.engine;
    // Errors are not echoed as they occur; they are listed together at the end.
    engine.log().setEcho(false);
    std::string error;
    auto backend = GlBackend::offscreen(1280, 720, error);
    if (!backend) {
        std::fprintf(stderr, "no offscreen drawing here: %s\n", error.c_str());
        return 1;
    }
    engine.service<Renderer>().setBackend(std::move(backend));
    // Stored before the scene is loaded and the level started. In the prefab tests level 11 is the
    // one that brings out two robots.
    engine.service<StoreService>().store().setInt(keys::CurrentLevel, 11);
    engine.setBuildList({{"Look", [&](Scene& s) { l.build(s); }}});
    engine.loadSceneNow(0);
    l.frames(1);
    l.play->StartLevel();
    l.frames(2);
    // Nothing spawns on its own here: only the enemies placed below fight.
    for (const Ref<GameObject>& h : l.play->levelHurdles) h->setActive(false);
    GameObject& car = engine.instantiate(*l.combat.enemyCar, {3, 0.5f, 30}, quatFromEuler({0, 185, 0}));
    car.setActive(true);
    // The car is destroyed during the run, so it is held by a Ref, which turns empty then, and is
    // tested before each use.
    Ref<GameObject> carRef = &car;
    GameObject& jet = engine.instantiate(*l.combat.enemyJet, {-20, 30, 120}, quatFromEuler({0, 180, 0}));
    jet.setActive(true);
    l.frames(40);
    // In the prefab tests a lock-on zone switches this on; here the level's hurdles are off, so it
    // is set directly.
    l.bus->requireComponent<GetWeaponLauncher>().wp->seeking = true;
    l.frames(2);

    // Counts the pictures written; all five are needed for a zero exit status.
    int ok = 0;
    // Taken once, so the road pictures are framed from the same place even if the bus is pushed.
    const Vec3 busAt = l.bus->transform().position();
    l.look(busAt + Vec3(-9, 6, -14), busAt + Vec3(0, 1, 18));
    ok += l.shot(dir + "/combat_lock.png");
    for (int i = 0; i < 3; ++i) {
        l.tapFire("Fire1");
        l.frames(6);
    }
    l.frames(2);  // the fourth round is on its way: tracers and sparks on the car
    l.tapFire("Fire1");
    l.frames(1);
    // With the tap's frame, the one after it and the one look runs, the picture falls three
    // frames, a twentieth of a second, after the shot.
    if (carRef) l.look(busAt + Vec3(-10, 5, -6), carRef->transform().position());
    ok += l.shot(dir + "/combat_fight.png");
    l.frames(2);
    // If the car is already gone this picture is skipped, which leaves the count below five and
    // makes the run fail.
    if (carRef) ok += l.shot(dir + "/combat_burning.png");
    // At most six more rounds, and none once the car has gone.
    for (int i = 0; i < 6 && carRef; ++i) {
        l.tapFire("Fire1");
        l.frames(6);
    }
    // When the car goes during the loop, the picture comes 8 to 14 frames later, depending on
    // which frame of the last round destroyed it. The camera still looks at the spot set for the
    // fight picture.
    l.frames(8);
    ok += l.shot(dir + "/combat_blast.png");

    // The flying bus above the road, firing a homing missile at the jet.
    l.play->ChangeMode("fly");
    l.frames(2);
    // Set after the mode change has had two frames, so this is the position that holds. The height
    // of 30 is the one the jet started at.
    l.flyBus->transform().setPosition({0, 30, 0});
    l.frames(2);
    // The flying bus has its own weapon holder, so the setting made on the road bus does not carry
    // over.
    l.flyBus->requireComponent<GetWeaponLauncher>().wp->seeking = true;
    l.tapFire("Fire2");
    l.frames(30);
    // Read after the half second of the missile's flight, so the camera is placed by where the bus
    // is now.
    const Vec3 f = l.flyBus->transform().position();
    l.look(f + Vec3(-14, 6, -10), f + Vec3(0, 0, 40));
    ok += l.shot(dir + "/combat_missile.png");
    std::printf("kills %d, errors %zu\n", TrelmManager::Instance(engine).enemyKilled, engine.log().count(LogLevel::Error));
    for (const auto& line : engine.log().lines())
        if (line.level == LogLevel::Error) std::printf("  %s\n", line.text.c_str());
    // Only the pictures decide the result; the kills and errors printed above do not change it.
    return ok == 5 ? 0 : 1;
}

}
}

// Without an argument the pictures go into the current folder.
int main(int argc, char** argv) { return trelm::run(argc > 1 ? argv[1] : "."); }
