#include "scenes/GameplayScene.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "combat/DamageManager.h"
#include "effects/BannerSpot.h"
#include "gameplay/LevelSounds.h"
#include "gameplay/Timer.h"
#include "gameplay/TrelmPlay.h"
#include "input/MouseLook.h"
#include "input/TouchControls.h"
#include "input/TouchLook.h"
#include "platform/core/Engine.h"
#include "platform/packages/character/PointerLockStep.h"
#include "platform/packages/chasecam/ChaseCamKit.h"
#include "platform/packages/minimap/MinimapKit.h"
#include "platform/packages/traffic/TrafficSpawner.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Light.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/CityTraffic.h"
#include "scenes/GameplayBodies.h"
#include "scenes/GameplayLevels.h"
#include "scenes/GameplayPanels.h"
#include "scenes/CityRoads.h"
#include "scenes/CombatPrefabs.h"
#include "scenes/ModelSpawner.h"
#include "scenes/MusicThemes.h"
#include "scenes/WorldEdge.h"
#include "scenes/Wrecks.h"
#include "scenes/models/BuildingModels.h"
#include "scenes/models/ModelKit.h"
#include "state/ContentService.h"
#include "state/Tags.h"

namespace trelm {
namespace {

constexpr std::uint64_t kCitySeed = 7;
constexpr int kCityBlocks = 4;
constexpr int kTrafficCars = 16;
constexpr int kTrafficCarHp = 150;

void daySky(Renderer& renderer) {
    auto sky = std::make_shared<Material>("Sky");
    sky->setColorProperty("_SkyTint", {0.28f, 0.5f, 0.9f, 1});
    sky->setColorProperty("_HorizonColor", {0.8f, 0.88f, 0.96f, 1});
    // Meadow past the city and the hills, so the ground runs on green into the haze.
    sky->setColorProperty("_GroundColor", {0.34f, 0.46f, 0.27f, 1});
    sky->setFloat("_Exposure", 1.0f);
    renderer.skybox = sky;
    renderer.ambient = {0.5f, 0.52f, 0.58f, 1};
    renderer.fog = {FogMode::Linear, {0.8f, 0.88f, 0.96f, 1}, 140.0f, 460.0f, 0.0f};
}

MaterialPtr rainSky() {
    auto sky = std::make_shared<Material>("RainSky");
    sky->setColorProperty("_SkyTint", {0.3f, 0.33f, 0.4f, 1});
    sky->setColorProperty("_HorizonColor", {0.52f, 0.55f, 0.6f, 1});
    sky->setColorProperty("_GroundColor", {0.22f, 0.29f, 0.2f, 1});
    sky->setFloat("_Exposure", 1.0f);
    return sky;
}

// Solid boxes for the buildings: the bus stops at walls and the cameras stay out of them.
void buildingWalls(Scene& scene, const std::vector<CityPlacement>& city) {
    GameObject& holder = scene.create("Walls");
    for (const CityPlacement& c : city) {
        if (c.piece != CityPiece::Building) continue;
        GameObject& o = scene.create("Wall", &holder);
        o.setTag(std::string(tags::Scene));  // what an aircraft crashes into
        o.transform().setPosition(c.position);
        o.transform().setRotation(c.rotation);
        const float h = static_cast<float>(c.floors) * BuildingModels::FloorHeight;
        auto& box = o.addComponent<BoxCollider>();
        box.setSize({c.footprint.x, h, c.footprint.y});
        box.setCenter({0, h * 0.5f, 0});
    }
}

// The minimap's picture, painted from the layout: pavement, roads, buildings, trees, water.
struct MapPicture {
    TexturePtr texture;
    MapArea area;
};
MapPicture paintMap(const std::vector<CityPlacement>& city) {
    const MapArea area{{-190, -220}, {190, 190}};
    MapPainter p(area, 512, 512, {0.28f, 0.33f, 0.28f, 1});
    const float tile = CityModels::TileSize * 0.5f;
    const auto half = [](const CityPlacement& c) {
        const bool turned = std::abs((c.rotation * Vec3(0, 0, 1)).x) > 0.5f;  // quarter turns swap sides
        return (turned ? Vec2(c.footprint.y, c.footprint.x) : c.footprint) * 0.5f;
    };
    for (const CityPlacement& c : city) {
        const Vec2 at(c.position.x, c.position.z);
        if (c.piece == CityPiece::Pavement) p.fillRect(at - half(c), at + half(c), {0.62f, 0.62f, 0.58f, 1});
        if (c.piece == CityPiece::Water) p.fillRect(at - Vec2(tile), at + Vec2(tile), {0.16f, 0.4f, 0.72f, 1});
    }
    for (const CityPlacement& c : city) {
        const Vec2 at(c.position.x, c.position.z);
        switch (c.piece) {
        case CityPiece::RoadStraight:
        case CityPiece::RoadCrossing: p.fillRect(at - Vec2(tile), at + Vec2(tile), {0.16f, 0.16f, 0.18f, 1}); break;
        case CityPiece::Building: p.fillRect(at - half(c), at + half(c), {0.42f, 0.44f, 0.5f, 1}); break;
        case CityPiece::Tree: p.fillDisc(at, 2.2f, {0.25f, 0.55f, 0.25f, 1}); break;
        default: break;
        }
    }
    return {p.texture("CityMap"), area};
}

// The enemy cars' patrol: the crossings round the edge of the grid, in order round its middle, so
// each leg runs along one outer road.
std::vector<Vec3> roadLoop(const std::vector<CityPlacement>& city) {
    std::vector<Vec3> crossings;
    for (const CityPlacement& c : city)
        if (c.piece == CityPiece::RoadCrossing) crossings.push_back(c.position);
    if (crossings.empty()) return {};
    Vec3 lo = crossings.front(), hi = crossings.front(), mid(0.0f);
    for (const Vec3& p : crossings) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
        mid += p;
    }
    mid /= static_cast<float>(crossings.size());
    const float near = CityModels::TileSize * 0.5f;
    std::vector<Vec3> ring;
    for (const Vec3& p : crossings)
        if (p.x - lo.x < near || hi.x - p.x < near || p.z - lo.z < near || hi.z - p.z < near)
            ring.push_back(p + Vec3(0, 0.5f, 0));
    std::sort(ring.begin(), ring.end(), [mid](const Vec3& a, const Vec3& b) {
        return std::atan2(a.z - mid.z, a.x - mid.x) < std::atan2(b.z - mid.z, b.x - mid.x);
    });
    return ring;
}

}

std::vector<CityPlacement> gameplayCity(LogTarget log) {
    return ModelKit::cityLayout(kCitySeed, kCityBlocks, kCityBlocks, log);
}

void buildGameplayScene(Scene& scene) {
    addMusic(scene, MusicTheme::Level);
    Engine& engine = scene.engine();
    daySky(engine.service<Renderer>());

    GameObject& controller = scene.create("TrelmPlay");
    TrelmPlay& play = controller.addComponent<TrelmPlay>();
    Timer& timer = controller.addComponent<Timer>();
    play.timerScript = &timer;

    ModelSpawner models;
    const std::vector<CityPlacement> city = gameplayCity(engine.log());
    models.spawnCity(scene, city);
    buildingWalls(scene, city);
    buildWater(scene, city);
    buildWorldEdge(scene, city);

    GameObject& normal = scene.create("NormalLight");
    GameObject& sun = scene.create("Sun", &normal);
    sun.transform().setEulerAngles({50, -35, 0});
    sun.addComponent<Light>().intensity = 1.1f;
    GameObject& rainSet = scene.create("RainLight");
    GameObject& storm = scene.create("Storm", &rainSet);
    storm.transform().setEulerAngles({65, 20, 0});
    auto& dim = storm.addComponent<Light>();
    dim.intensity = 0.65f;
    dim.color = {0.75f, 0.8f, 0.92f, 1};
    rainSet.setActive(false);
    play.normalLight = &normal;
    play.rainLight = &rainSet;
    play.rainSky = rainSky();

    GameplayBodies bodies = buildGameplayBodies(scene, models);
    for (GameObject* bus : bodies.buses) play._bus.push_back(bus);
    play.flyBike = bodies.flyBike;
    play.robot = bodies.robot;
    play.mCam = bodies.mCam;
    play.flyCam = bodies.flyCam;
    play.roboCam = bodies.roboCam;

    GameObject& traffic = CityTraffic::build(scene, models, city, kTrafficCars);
    traffic.setParent(bodies.mCam, false);
    // Traffic can be wrecked too; a wrecked car is only switched off, and counts as no kill.
    GameObject& trafficWrecks = scene.create("TrafficWrecks");
    trafficWrecks.setActive(false);
    GameObject& carWreck = wreckTemplate(scene, models, WreckKind::Car, trafficWrecks);
    for (const Ref<GameObject>& car : traffic.requireComponent<TrafficSpawner>().carTemplates) {
        auto& damage = car->addComponent<DamageManager>();
        damage.HP = kTrafficCarHp;
        damage.HitSound = LevelSounds::hits();
        damage.Effect = &carWreck;
    }
    play.trafficSpawner = &traffic;

    const GameplayScreen screen = buildGameplayPanels(scene, play, timer);
    Minimap& map = screen.map->requireComponent<Minimap>();

    // The mouse turns the bus's and the robot's cameras while the running level holds the pointer.
    GameObject& look = scene.create("MouseLook");
    auto& mouseLook = look.addComponent<MouseLook>();
    mouseLook.busCam = &bodies.mCam->requireComponent<ChaseCamera>();
    mouseLook.flyCam = &bodies.flyCam->requireComponent<ChaseCamera>();
    mouseLook.roboCam = &bodies.roboCam->requireComponent<ChaseCamera>();
    look.addComponent<PointerLockStep>();
    // The driving display owns the top row: the house-ad strip waits at the bottom meanwhile.
    scene.create("BannerSpot").addComponent<BannerSpot>();
    // The sticks and buttons show for a player who touches the screen.
    auto& touch = screen.controls->addComponent<TouchControls>();
    for (GameObject* set : {play.bikeControlles.get(), play.flyUI.get(), play.roboUI.get()}) touch.sets.push_back(set);
    // Grown, they stay under the minimap's lower edge (20 + 240 units from the top, and a margin).
    touch.topRowUnits = 270;
    // The buttons everyone sees reach out to a thumb's size for a finger (the controls size the reach).
    std::vector<GameObject*> pressed{play.controllesBt->findChild("Pause").get()};
    for (GameObject* mode : play.switchModeBt->children()) pressed.push_back(mode);
    for (GameObject* button : pressed) {
        if (!button || !button->getComponent<Button>()) continue;
        GameObject& reach = scene.create("Reach", button);
        RectTransform& r = RectTransform::of(reach);
        r.stretch();
        reach.addComponent<Image>().setColor({0, 0, 0, 0});
        touch.reaches.push_back(&r);
    }
    // A finger dragged on the open screen looks around, as the held mouse does.
    auto& touchLook = look.addComponent<TouchLook>();
    touchLook.busCam = mouseLook.busCam;
    touchLook.flyCam = mouseLook.flyCam;
    touchLook.roboCam = mouseLook.roboCam;

    const GameplayLevels levels = buildGameplayLevels(scene, engine.service<ContentService>().content(), screen);
    for (GameObject* content : levels.contents) play.levelHurdles.push_back(content);

    // Every enemy of every level comes from here: spawners keeping each level's cars and jets
    // coming, the robot enemy the controller places at the levels' spawn points, and the
    // player's guns on all three bodies.
    CombatWiring fight;
    fight.play = &play;
    fight.buses = bodies.buses;
    fight.flyBus = bodies.flyBike;
    fight.robot = bodies.robot;
    fight.roadPoints = roadLoop(city);
    fight.roads = roadGraphOf(*CityRoads::build(city));
    fight.models = &models;
    addLevelCombat(scene, fight);

    // The minimap and the driving rig follow whichever body the player has now.
    // The map's parts are made when it wakes, so its picture goes on with the first body.
    play.onPlayerChanged = [map = Ref<Minimap>(map), picture = paintMap(city), bodies](GameObject* body) mutable {
        if (picture.texture) map->setMap(std::exchange(picture.texture, nullptr), picture.area.min, picture.area.max);
        map->setTarget(body);
        if (body && body != bodies.flyBike && body != bodies.robot) followBus(bodies, *body);
    };
}

}
