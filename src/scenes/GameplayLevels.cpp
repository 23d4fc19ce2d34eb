/*
 * Turns the content's level rows into scene objects, and separately lays the ground and harbour
 * colliders under the city. Every level gets a holder object with its enemy spawn points, its
 * parking bays or finish gate, and its rain, and the holder is left switched off. Start points
 * stand outside the holders because levels can share them. Parents are created before their
 * children, so switching one holder switches all that belongs to its level.
 */
#include "scenes/GameplayLevels.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "gameplay/GameplayNames.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/BasicShapes.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "scenes/GameplayPanels.h"
#include "gameplay/ParkingZone.h"
#include "scenes/models/CityModels.h"
#include "state/GameContent.h"

namespace trelm {
namespace {

constexpr float kParkFillPerSecond = 0.5f;  // two seconds standing still in the bay

MeshPtr markerMesh(const char* name, Vec3 size) {
    return std::make_shared<Mesh>(std::string("Level/") + name, BasicShapes::box(size));
}

MaterialPtr glow(const char* name, Color c) {
    auto m = std::make_shared<Material>(name);
    m->setColor(c);
    m->lit = false;
    // Blending follows the alpha: both colours used below, at 0.45 and 0.35, come out transparent,
    // and an alpha of 1 would give a solid marker.
    m->transparent = c.a < 1;
    return m;
}

// A glowing marker the player can see from the street: `size` metres, standing on the ground.
GameObject& marker(Scene& scene, GameObject& parent, const char* name, Vec3 at, float yawDeg, Vec3 size,
                   const MaterialPtr& material) {
    GameObject& o = scene.create(name, &parent);
    // The box mesh is centred on its object, so it is raised by half its height: 8 m tall at
    // ground 0 puts the centre at 4 and the foot on the ground.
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
    // At 2400 drops a second living 1.3 s, about 3120 are in the air at once, under the cap of
    // 4000. A steady 22 m/s for 1.3 s covers 28.6 m, just more than the 28 m they start above the
    // ground point. Change speed, lifetime, rate and height together.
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

}

GameplayLevels buildGameplayLevels(Scene& scene, const GameContent& content, const GameplayScreen& screen) {
    GameplayLevels out;
    // Levels that start at the same pose share a start point; the controller picks it by level.
    GameObject& bikePos = scene.create(std::string(names::BikePos));
    const std::vector<Pose> starts = content.startPoses();
    for (std::size_t i = 0; i < starts.size(); ++i) {
        GameObject& p = scene.create("Start" + std::to_string(i + 1), &bikePos);
        p.transform().setPosition(starts[i].position);
        p.transform().setEulerAngles({0, starts[i].yawDegrees, 0});
    }
    out.bikePos = &bikePos;

    const MaterialPtr bay = glow("ParkingBay", {1.0f, 0.82f, 0.15f, 0.45f});
    const MaterialPtr goal = glow("FinishGlow", {0.2f, 1.0f, 0.45f, 0.35f});
    for (const LevelRow& row : content.levels) {
        const int level = row.number;
        GameObject& holder = scene.create("Level" + std::to_string(level));
        // Entries follow the order of content.levels, so a level's index here is its row's
        // position, which need not be its number.
        out.contents.push_back(&holder);

        // The spawn points of the enemies the controller places when the level starts.
        GameObject& spawns = scene.create(std::string(names::Enemies), &holder);
        // A row without a placed wave still gets its "Enemies" object, only empty. Points and yaws
        // are parallel lists, so there must be a yaw for every point.
        if (const EnemyWave* placed = row.placedWave())
            for (std::size_t k = 0; k < placed->spawnPoints.size(); ++k) {
                GameObject& p = scene.create("Spawn" + std::to_string(k + 1), &spawns);
                p.transform().setPosition(placed->spawnPoints[k]);
                p.transform().setEulerAngles({0, placed->spawnYawDegrees[k], 0});
            }

        if (row.objective == Objective::Parking) {
            for (std::size_t k = 0; k < row.parkingStops.size(); ++k) {
                const Pose& stop = row.parkingStops[k];
                const std::string name = "Parking" + std::to_string(k + 1);
                GameObject& zone = trigger(scene, holder, name.c_str(), stop.position, stop.yawDegrees, {6, 6, 14});
                // The local position replaces the height that marker() set. The zone's centre is 3
                // m up, so 3 - 2.94 = 0.06, half the slab's 0.12, which lays it flat on the
                // ground. A different zone height needs a new offset.
                marker(scene, zone, "Bay", stop.position, stop.yawDegrees, {5.5f, 0.12f, 13.5f}, bay)
                    .transform()
                    .setLocalPosition({0, -2.94f, 0});
                // "Parking1" recurs in every parking level, but the bars are all built for one
                // screen, so the level number goes in front: level 3's second stop has
                // "L3Parking2Bar".
                const std::string barName = "L" + std::to_string(level) + name + "Bar";
                zone.addComponent<ParkingZone>().bar = &parkingBar(scene, screen, barName.c_str(), kParkFillPerSecond);
            }
        } else if (row.objective == Objective::Finish) {
            const Pose& gate = row.finish;
            GameObject& finish = trigger(scene, holder, "Finish", gate.position, gate.yawDegrees, {11, 8, 6});
            finish.setTag(std::string(tags::Finish));
            // Gate and trigger are both 8 m tall, so a zero offset lines them up.
            marker(scene, finish, "Gate", gate.position, gate.yawDegrees, {11, 8, 0.6f}, goal).transform().setLocalPosition({0, 0, 0});
        }
        if (row.rain) rain(scene, holder, row.start.position);
        holder.setActive(false);
    }
    return out;
}

void buildWater(Scene& scene, const std::vector<CityPlacement>& city) {
    bool any = false;
    // gameContentRules works out the same shore to refuse spawn points in the water, so a change
    // to either belongs in both.
    float north = std::numeric_limits<float>::lowest();
    for (const CityPlacement& c : city)
        if (c.piece == CityPiece::Water) {
            any = true;
            north = std::max(north, c.position.z);
        }
    // The land stops at the quay; south of it lies the harbour, with a bed under the water.
    const float shore = any ? north + CityModels::TileSize * 0.5f : -1000.0f;
    GameObject& ground = scene.create("Ground");
    ground.setTag(std::string(tags::Scene));  // an aircraft that meets the ground crashes
    // The slab runs from the shore to z = 1000 with its top at 0. A shore at -200 gives centre 400
    // and length 1200; without water the shore of -1000 gives centre 0 and length 2000.
    ground.transform().setPosition({0, -1, (shore + 1000.0f) * 0.5f});
    ground.addComponent<BoxCollider>().setSize({2000, 2, 1000.0f - shore});
    if (!any) return;
    GameObject& bed = scene.create("HarbourBed");
    bed.setTag(std::string(tags::Scene));
    bed.transform().setPosition({0, -6, shore - 500.0f});
    bed.addComponent<BoxCollider>().setSize({2000, 2, 1000});
    GameObject& water = scene.create("Water");
    water.setTag(std::string(tags::Water));
    // The trigger spans -4.8 to -0.4: its top lies 0.4 m below the land, so driving on the quay
    // does not touch it, and its bottom just clears the bed's top at -5.
    water.transform().setPosition({0, -2.6f, shore - 500.0f});
    auto& box = water.addComponent<BoxCollider>();
    box.setSize({2000, 4.4f, 1000});
    box.setIsTrigger(true);
}

}
