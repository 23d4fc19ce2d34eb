/*
 * Turns a vehicle model into its wreck by rebuilding it triangle by triangle. Parts that burn away
 * are skipped; the rest have their corners moved into the model's root space, squashed, jittered
 * by noise and rolled, then collected in one of two builders. Once all corners are known, the
 * result is shifted onto the ground. The damage depends only on the source and the seed.
 */
#include "scenes/models/WreckModels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string_view>

#include <glm/gtc/matrix_transform.hpp>

#include "scenes/models/MaterialSlot.h"
#include "scenes/models/MeshBuilder.h"
#include "scenes/models/Palette.h"
#include "scenes/models/SplitMix64.h"

namespace trelm {
namespace {

// Burnt off entirely: nothing of these survives a fire.
bool burnsAway(std::string_view material) {
    return material == MaterialSlot::Glass || material == MaterialSlot::Light || material == MaterialSlot::Sticker;
}

bool runningGear(const ModelPart& p) {
    return p.material == MaterialSlot::Tyre || p.material == MaterialSlot::Wheel || p.material == MaterialSlot::Metal;
}

// Noise keyed on position, so the corners that several flat faces share all move together
// and the crumpled shell stays closed.
float noise(Vec3 p, std::uint64_t seed, std::uint64_t channel) {
    // Rounds to a grid of 1/200 unit, so 1.234 becomes 247 and corners that differ only by a tiny
    // float error usually hash alike.
    const auto q = [](float v) { return static_cast<std::uint64_t>(static_cast<std::int64_t>(std::lround(v * 200.0f))); };
    std::uint64_t h = SplitMix64::mix(seed ^ (channel * 0x9E3779B97F4A7C15ull));
    h = SplitMix64::mix(h ^ q(p.x));
    h = SplitMix64::mix(h ^ q(p.y));
    h = SplitMix64::mix(h ^ q(p.z));
    // The top 24 bits fit a float exactly, which puts the result from -0.5 up to but not including
    // 0.5.
    return static_cast<float>(h >> 40) / 16777216.0f - 0.5f;
}

}

Model WreckModels::wreckOf(const Model& source, std::uint64_t seed) {
    SplitMix64 rng(seed);
    // Crush is drawn before the roll angle; swapping the two draws would change the wreck a seed
    // gives.
    const float crush = rng.range(0.45f, 0.6f);
    // The minimum of 0.1 keeps the division by height valid for a flat model.
    const float height = std::max(0.1f, source.bounds().max.y);
    const glm::mat4 roll = glm::mat4_cast(glm::angleAxis(glm::radians(rng.range(-5.0f, 5.0f)), Vec3(0, 0, 1)));

    // Crumpling bends flat faces, so every triangle becomes its own facet with its own normal.
    MeshBuilder shell, underside;
    float lowest = std::numeric_limits<float>::max();
    for (const ModelPart& part : source.parts()) {
        if (burnsAway(part.material)) continue;
        MeshBuilder& into = runningGear(part) ? underside : shell;
        const glm::mat4 toRoot = part.localMatrix();
        const MeshData& mesh = part.mesh;
        for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            std::array<Vec3, 3> corner;
            for (std::size_t k = 0; k < 3; ++k) {
                const Vec3 p = Vec3(toRoot * glm::vec4(mesh.vertices[mesh.indices[i + k]].position, 1.0f));
                // With height 2 and crush 0.5, a roof corner at y 2 lands between 0.9 and 1.1,
                // while one at y 0 has up 0 and stays at 0.
                const float up = glm::clamp(p.y / height, 0.0f, 1.0f);
                // The roof caves in most; the floor pan stays where it was.
                const Vec3 q(p.x * (1.0f + 0.05f * noise(p, seed, 1)), p.y * crush + 0.2f * up * noise(p, seed, 2),
                             p.z + 0.08f * noise(p, seed, 3));
                corner[k] = Vec3(roll * glm::vec4(q, 1.0f));
                lowest = std::min(lowest, corner[k].y);
            }
            // Colour noise is sampled at the facet's centre, so its three corners share one
            // colour.
            const Vec3 middle = (corner[0] + corner[1] + corner[2]) / 3.0f;
            const bool rust = noise(middle, seed, 5) > 0.3f;
            into.setColor(rust ? Palette::rgb(0.9f, 0.55f, 0.3f)
                               : Palette::shade(Palette::White, 0.55f + 0.45f * (noise(middle, seed, 4) + 0.5f)));
            into.triangle(corner[0], corner[1], corner[2]);
        }
    }
    // Settle on the ground after the roll.
    const glm::mat4 settle = glm::translate(glm::mat4(1.0f), Vec3(0, -lowest, 0));
    MeshData body = shell.take(), chassis = underside.take();
    for (MeshData* mesh : {&body, &chassis})
        for (MeshVertex& v : mesh->vertices) v.position = Vec3(settle * glm::vec4(v.position, 1.0f));

    Model wreck(source.name() + ".wreck");
    wreck.addPart("Body", MaterialSlot::Wreck, Palette::rgb(0.3f, 0.29f, 0.28f), std::move(body));
    // Body is added even when empty, Chassis only when running gear gave it triangles.
    if (!chassis.indices.empty())
        wreck.addPart("Chassis", MaterialSlot::Wreck, Palette::rgb(0.2f, 0.2f, 0.2f), std::move(chassis));
    return wreck;
}

}
