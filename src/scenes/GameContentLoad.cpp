/*
 * Supplies the checks that content is read against, then reads it and hands it to the engine.
 * useGameContent calls loadGameContent, which lays out the level city and turns it into rules. If
 * reading throws, the service's set is never reached.
 */
#include "scenes/GameContentLoad.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Engine.h"
#include "scenes/GameplayScene.h"
#include "state/ContentService.h"

namespace trelm {
namespace {

constexpr float kAboveWaterMetres = 2;  // lower than this over the harbour is in the water

}

ContentRules gameContentRules(const std::vector<CityPlacement>& city) {
    ContentRules rules;
    rules.models = {{"fighter_jet", Brain::Pilot}, {"interceptor_jet", Brain::Pilot}, {"rammer_car", Brain::Driver},
                    {"interceptor_car", Brain::Driver}, {"robot", Brain::Walker}};
    float shore = std::numeric_limits<float>::lowest();
    bool water = false;
    for (const CityPlacement& c : city)
        if (c.piece == CityPiece::Water) {
            water = true;
            // The shore is the far edge of the water tile reaching furthest towards +z, hence half
            // a tile beyond its centre.
            shore = std::max(shore, c.position.z + CityModels::TileSize * 0.5f);
        }
    // The city is captured by copy, so the check outlives the caller's vector. An empty answer
    // means the place is allowed.
    rules.place = [city, water, shore](Vec3 p) -> std::string {
        for (const CityPlacement& c : city) {
            if (c.piece != CityPiece::Building) continue;
            // Turned into the building's own axes first: with a 20 by 10 footprint turned 90
            // degrees, a point 8 m along world z is inside.
            const Vec3 local = glm::inverse(c.rotation) * (p - c.position);
            const float height = static_cast<float>(c.floors) * BuildingModels::FloorHeight;
            if (std::abs(local.x) <= c.footprint.x * 0.5f && std::abs(local.z) <= c.footprint.y * 0.5f && local.y < height &&
                local.y > -1.0f)
                return "inside a building";
        }
        // The land stops at the quay; south of it lies the harbour (as the level's water trigger has it).
        if (water && p.z < shore && p.y < kAboveWaterMetres) return "in the water";
        return "";
    };
    return rules;
}

std::shared_ptr<const GameContent> loadGameContent(const std::filesystem::path& folder, LogTarget log) {
    return std::make_shared<const GameContent>(readContent(folder, gameContentRules(gameplayCity(log))));
}

void useGameContent(Engine& engine, const std::filesystem::path& folder) {
    engine.service<ContentService>().set(loadGameContent(folder, engine.log()));
}

}
