#include "scenes/GameplayLevels.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "gameplay/GameplayNames.h"
#include "gameplay/LevelTables.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/BasicShapes.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "scenes/GameplayPanels.h"
#include "gameplay/ParkingZone.h"
#include "scenes/models/CityModels.h"

namespace trelm {
namespace {

constexpr float kParkAheadMetres = 42;      // the first bus stop of a level, along the street
constexpr float kSecondParkMetres = 72;     // the second, for levels whose first hides the bus
constexpr float kFinishAheadMetres = 96;
constexpr float kParkFillPerSecond = 0.5f;  // two seconds standing still in the bay
constexpr float kAirBattleMetres = 45;      // the jets' circle above a level's start, over the roofs

struct Street {
    Vec3 position;
    Vec3 forward;
    float yawDeg;
};

std::vector<Street> streets(const std::vector<CityPlacement>& city) {
    std::vector<Street> out;
    for (const CityPlacement& c : city) {
        if (c.piece != CityPiece::RoadStraight) continue;
        const Vec3 f = c.rotation * Vec3(0, 0, 1);
        out.push_back({c.position, f, glm::degrees(std::atan2(f.x, f.z))});
    }
    std::sort(out.begin(), out.end(), [](const Street& a, const Street& b) {
        return a.position.z != b.position.z ? a.position.z < b.position.z : a.position.x < b.position.x;
    });
    return out;
}

// Whether a road (straight or crossing) covers the point.
bool onRoad(const std::vector<CityPlacement>& city, Vec3 p) {
    const float half = CityModels::TileSize * 0.5f;
    for (const CityPlacement& c : city)
        if ((c.piece == CityPiece::RoadStraight || c.piece == CityPiece::RoadCrossing) &&
            std::abs(c.position.x - p.x) <= half && std::abs(c.position.z - p.z) <= half)
            return true;
    return false;
}

// Ten starts spread over the city, each with road far enough ahead for its tasks.
std::vector<Street> startStreets(const std::vector<CityPlacement>& city) {
    std::vector<Street> fit;
    for (const Street& s : streets(city))
        if (onRoad(city, s.position + s.forward * kParkAheadMetres) && onRoad(city, s.position + s.forward * kSecondParkMetres) &&
            onRoad(city, s.position + s.forward * kFinishAheadMetres))
            fit.push_back(s);
    std::vector<Street> out;
    if (fit.empty()) return out;
    for (int i = 0; i < levels::kPerSet; ++i)
        out.push_back(fit[static_cast<std::size_t>(i) * fit.size() / levels::kPerSet]);
    return out;
}

MeshPtr markerMesh(const char* name, Vec3 size) {
    return std::make_shared<Mesh>(std::string("Level/") + name, BasicShapes::box(size));
}

MaterialPtr glow(const char* name, Color c) {
    auto m = std::make_shared<Material>(name);
    m->setColor(c);
    m->lit = false;
    m->transparent = c.a < 1;
    return m;
}

// A glowing marker the player can see from the street: `size` metres, standing on the ground.
GameObject& marker(Scene& scene, GameObject& parent, const char* name, Vec3 at, float yawDeg, Vec3 size,
                   const MaterialPtr& material) {
    GameObject& o = scene.create(name, &parent);
    o.transform().setPosition(at + Vec3(0, size.y * 0.5f, 0));
    o.transform().setEulerAngles({0, yawDeg, 0});
    auto& r = o.addComponent<MeshRenderer>();
    r.mesh = markerMesh(name, size);
    r.setSharedMaterial(material);
    r.castShadows = false;
    return o;
}

GameObject& trigger(Scene& scene, GameObject& parent, const char* name, Vec3 at, float yawDeg, Vec3 size) {
    GameObject& o = scene.create(name, &parent);
    o.transform().setPosition(at + Vec3(0, size.y * 0.5f, 0));
    o.transform().setEulerAngles({0, yawDeg, 0});
    auto& box = o.addComponent<BoxCollider>();
    box.setSize(size);
    box.setIsTrigger(true);
    return o;
}

// Rain over the streets round a start, falling through the level's first minutes of play.
void rain(Scene& scene, GameObject& content, Vec3 around) {
    GameObject& o = scene.create("Rain", &content);
    o.transform().setPosition(around + Vec3(0, 28, 0));
    o.transform().setEulerAngles({90, 0, 0});  // its cone points down
    auto& drops = o.addComponent<ParticleSystem>();
    drops.boxExtent = Vec3(90, 1, 90);
    drops.emissionRate = 2400;
    drops.maxParticles = 4000;
    drops.lifetime = 1.3f;
    drops.speed = 22;
    drops.coneAngle = 4;
    drops.startSize = drops.endSize = 0.09f;
    drops.startColor = {0.75f, 0.82f, 0.95f, 0.55f};
    drops.endColor = {0.75f, 0.82f, 0.95f, 0.35f};
    drops.looping = true;
    drops.playOnAwake = true;
    drops.worldSpace = true;
}

bool hasParking(int level) { return (level >= 1 && level <= 5) || (level >= 11 && level <= 15); }

}

GameplayLevels buildGameplayLevels(Scene& scene, const std::vector<CityPlacement>& city, const GameplayScreen& screen) {
    GameplayLevels out;
    const std::vector<Street> starts = startStreets(city);
    const std::vector<Street> all = streets(city);

    GameObject& bikePos = scene.create(std::string(names::BikePos));
    for (std::size_t i = 0; i < starts.size(); ++i) {
        GameObject& p = scene.create("Start" + std::to_string(i + 1), &bikePos);
        p.transform().setPosition(starts[i].position + Vec3(0, 0.4f, 0));
        p.transform().setEulerAngles({0, starts[i].yawDeg, 0});
    }
    out.bikePos = &bikePos;

    const MaterialPtr bay = glow("ParkingBay", {1.0f, 0.82f, 0.15f, 0.45f});
    const MaterialPtr goal = glow("FinishGlow", {0.2f, 1.0f, 0.45f, 0.35f});
    for (int level = 1; level <= levels::kCount; ++level) {
        GameObject& content = scene.create("Level" + std::to_string(level));
        out.contents.push_back(&content);
        if (starts.empty()) {
            content.setActive(false);
            out.streets.emplace_back();
            out.airCentres.push_back(Vec3(0, kAirBattleMetres, 0));
            continue;
        }
        const Street& start = starts[static_cast<std::size_t>((level - 1) % levels::kPerSet)];

        // Robot spawn points ahead and either side of the start, never fewer than four.
        GameObject& spawns = scene.create(std::string(names::Enemies), &content);
        std::vector<Street> near;
        for (const Street& s : all) {
            const float d = glm::length(s.position - start.position);
            if (d > 45 && d < 220) near.push_back(s);
        }
        std::sort(near.begin(), near.end(), [&](const Street& a, const Street& b) {
            return glm::length(a.position - start.position) < glm::length(b.position - start.position);
        });
        // The level's enemy cars drop on the nearest of these streets; its jets circle above the start.
        std::vector<Vec3>& drops = out.streets.emplace_back();
        for (std::size_t k = 0; k < near.size(); k += 2) drops.push_back(near[k].position);
        out.airCentres.push_back(start.position + Vec3(0, kAirBattleMetres, 0));
        const int spawnCount = std::max(4, levels::kRobotEnemies[static_cast<std::size_t>(level - 1)]);
        for (int k = 0; k < spawnCount; ++k) {
            GameObject& p = scene.create("Spawn" + std::to_string(k + 1), &spawns);
            const Street& s = near.empty() ? start : near[(static_cast<std::size_t>(k) * 2 + 1) % near.size()];
            p.transform().setPosition(s.position + Vec3(0, 0.2f, 0));
            p.transform().setEulerAngles({0, s.yawDeg + 180, 0});
        }

        if (hasParking(level)) {
            // A bus stop ahead; the first two levels hide the bus there and send the player on
            // as the flying bus or the robot to a second one.
            const int stops = (level == 1 || level == 2 || level == 11 || level == 12) ? 2 : 1;
            for (int k = 0; k < stops; ++k) {
                const Vec3 at = start.position + start.forward * (k == 0 ? kParkAheadMetres : kSecondParkMetres);
                const std::string name = "Parking" + std::to_string(k + 1);
                GameObject& zone = trigger(scene, content, name.c_str(), at, start.yawDeg, {6, 6, 14});
                marker(scene, zone, "Bay", at, start.yawDeg, {5.5f, 0.12f, 13.5f}, bay).transform().setLocalPosition(
                    {0, -2.94f, 0});
                const std::string barName = "L" + std::to_string(level) + name + "Bar";
                zone.addComponent<ParkingZone>().bar = &parkingBar(scene, screen, barName.c_str(), kParkFillPerSecond);
            }
        } else {
            const Vec3 at = start.position + start.forward * kFinishAheadMetres;
            GameObject& finish = trigger(scene, content, "Finish", at, start.yawDeg, {11, 8, 6});
            finish.setTag(std::string(tags::Finish));
            marker(scene, finish, "Gate", at, start.yawDeg, {11, 8, 0.6f}, goal).transform().setLocalPosition({0, 0, 0});
        }
        if (level == 3 || level == 9) rain(scene, content, start.position);
        content.setActive(false);
    }
    return out;
}

void buildWater(Scene& scene, const std::vector<CityPlacement>& city) {
    bool any = false;
    float north = std::numeric_limits<float>::lowest();
    for (const CityPlacement& c : city)
        if (c.piece == CityPiece::Water) {
            any = true;
            north = std::max(north, c.position.z);
        }
    // The land stops at the quay; south of it lies the harbour, with a bed under the water.
    const float shore = any ? north + CityModels::TileSize * 0.5f : -1000.0f;
    GameObject& ground = scene.create("Ground");
    ground.transform().setPosition({0, -1, (shore + 1000.0f) * 0.5f});
    ground.addComponent<BoxCollider>().setSize({2000, 2, 1000.0f - shore});
    if (!any) return;
    GameObject& bed = scene.create("HarbourBed");
    bed.transform().setPosition({0, -6, shore - 500.0f});
    bed.addComponent<BoxCollider>().setSize({2000, 2, 1000});
    GameObject& water = scene.create("Water");
    water.setTag(std::string(tags::Water));
    water.transform().setPosition({0, -2.6f, shore - 500.0f});
    auto& box = water.addComponent<BoxCollider>();
    box.setSize({2000, 4.4f, 1000});
    box.setIsTrigger(true);
}

}
