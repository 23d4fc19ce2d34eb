/*
 * Turns models into scene objects in two ways. spawn keeps every part as its own object, hangs
 * parts under their parents in a second pass and then adds stickers, while spawnCity bakes poses
 * and colours into vertices and merges them by chunk and surface. Both fall back on material() for
 * the base look of a slot, which spawn copies once per colour. Meshes and materials of spawned
 * parts are cached in the spawner, so models share them only when they come from the same
 * ModelSpawner.
 */
#include "scenes/ModelSpawner.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/ContentError.h"
#include "platform/core/Scene.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "scenes/models/MaterialSlot.h"
#include "scenes/models/ModelKit.h"

namespace trelm {
namespace {

// Prefix that marks small scenery in the merge keys; spawnCity adds it when collecting and strips
// it again to find the material.
constexpr const char* kDetail = "Detail";

// Scales first, then rotates, then moves. With no rotation, scale 2 and position x = 10, a vertex
// at x = 1 lands at 12.
glm::mat4 partMatrix(const Vec3& position, const Quat& rotation, const Vec3& scale) {
    return glm::scale(glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation), scale);
}

// Appends `src` transformed by `m`, with its colours tinted by `tint`.
void append(MeshData& dst, const MeshData& src, const glm::mat4& m, Color tint) {
    // Normals need the inverse transpose to stay perpendicular under uneven scaling: scale (2, 1,
    // 1) turns (1, 1, 0) into (0.5, 1, 0) before normalizing. The matrix must be invertible, so no
    // axis may have scale 0.
    const glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(m)));
    // Taken before any vertex is added, because the source indices start at 0. If `dst` already
    // holds 100 vertices, source index 3 becomes 103.
    const auto base = static_cast<std::uint32_t>(dst.vertices.size());
    for (MeshVertex v : src.vertices) {
        v.position = Vec3(m * glm::vec4(v.position, 1));
        v.normal = glm::normalize(n * v.normal);
        // Colour goes into the vertices, so parts of different colours can share one mesh and one
        // material.
        v.color = {v.color.r * tint.r, v.color.g * tint.g, v.color.b * tint.b, v.color.a * tint.a};
        dst.vertices.push_back(v);
    }
    for (std::uint32_t i : src.indices) dst.indices.push_back(base + i);
}

}

MaterialPtr ModelSpawner::material(const std::string& slot) {
    auto& m = materials_[slot];
    if (!m) {
        m = std::make_shared<Material>(slot);
        // These flags are set only when the slot is first asked for; later calls return the same
        // object with whatever changes were made to it.
        m->lit = slot != MaterialSlot::Light;
        m->transparent = slot == MaterialSlot::Glass || slot == MaterialSlot::Water;
    }
    return m;
}

GameObject& ModelSpawner::spawn(Scene& scene, const Model& model, GameObject* parent) {
    return spawn(scene, model, parent, SpawnLook{});
}

GameObject& ModelSpawner::spawn(Scene& scene, const Model& model, GameObject* parent, const SpawnLook& look) {
    GameObject& root = scene.create(model.name(), parent);
    // Both this map and the mesh cache go by part name, so names must be unique within a model. A
    // second part of the same name would draw the first one's mesh.
    std::map<std::string, GameObject*, std::less<>> byName;
    for (const ModelPart& part : model.parts()) {
        GameObject& o = scene.create(part.name, &root);
        byName[part.name] = &o;
        o.transform().setLocalPosition(part.position);
        o.transform().setLocalRotation(part.rotation);
        o.transform().setLocalScale(part.scale);
        auto& r = o.addComponent<MeshRenderer>();
        const std::string meshName = model.name() + "/" + part.name;
        auto& mesh = meshes_[meshName];
        // Looked up by name, not by content: a model reusing a cached model and part name gets the
        // geometry stored first.
        if (!mesh) mesh = std::make_shared<Mesh>(meshName, part.mesh);
        r.mesh = mesh;
        // A null entry counts as not given and falls through to the spawner's own material. A
        // given material is used as it is, without the part's colour.
        if (auto given = look.slotMaterials.find(part.material); given != look.slotMaterials.end() && given->second) {
            r.setSharedMaterial(given->second);
            continue;
        }
        // One shared material per slot and colour, so equal parts of many vehicles batch together.
        const std::string key = part.material + "#" + std::to_string(part.color.r) + "," + std::to_string(part.color.g) +
                                "," + std::to_string(part.color.b) + "," + std::to_string(part.color.a);
        auto& tinted = tinted_[key];
        if (!tinted) {
            // A copy of the slot's material, so it inherits the lit and transparent flags but does
            // not follow later changes to the original.
            tinted = std::make_shared<Material>(*material(part.material));
            tinted->setColor(part.color);
        }
        r.setSharedMaterial(tinted);
    }
    // Poses are given relative to the root, so each part keeps its place as it moves under its parent.
    for (const ModelPart& part : model.parts()) {
        // A separate pass, since a part may name a parent that comes after it in the list. An
        // empty name leaves the part directly under the root.
        if (part.parent.empty()) continue;
        auto above = byName.find(part.parent);
        if (above == byName.end()) throw ContentError("part '" + part.name + "' of '" + model.name() +
                                                      "' hangs under missing part '" + part.parent + "'");
        byName[part.name]->setParent(above->second, true);
    }
    if (!look.stickers.empty()) addStickers(root, model, look, byName);
    return root;
}

void ModelSpawner::addStickers(GameObject& root, const Model& model, const SpawnLook& look,
                               const std::map<std::string, GameObject*, std::less<>>& parts) {
    const auto holder = parts.find(SpawnLook::kStickerHolder);
    // Past this check there is at least one spot, which spots.front() below relies on.
    if (holder == parts.end() || model.stickerSpots().empty())
        throw ContentError("model '" + model.name() + "' has no sticker spots under a \"" +
                           SpawnLook::kStickerHolder + "\" part");
    Scene& scene = root.scene();
    const auto place = [&](GameObject& o, const StickerSpot& spot) {
        // Spots are given relative to the model's root, so they are converted through the root's
        // transform and not the holder's, which may have a pose of its own.
        o.transform().setPositionAndRotation(root.transform().transformPoint(spot.position),
                                             root.transform().rotation() * spot.rotation);
        auto& sprite = o.addComponent<SpriteRenderer>();
        sprite.size = spot.size;
        sprite.facing = SpriteFacing::Object;
    };
    const std::vector<StickerSpot>& spots = model.stickerSpots();
    for (const SpawnLook::Sticker& design : look.stickers) {
        GameObject& first = scene.create(design.name, holder->second);
        place(first, spots.front());
        first.getComponent<SpriteRenderer>()->texture = design.picture;
        for (std::size_t i = 1; i < spots.size(); ++i) {
            // Being children of the first object, the further spots are shown and hidden with it.
            // A design "Flame" with three spots gives Flame, Flame2 and Flame3.
            GameObject& more = scene.create(design.name + std::to_string(i + 1), &first);
            place(more, spots[i]);
            more.getComponent<SpriteRenderer>()->texture = design.picture;
        }
        // Shown only when chosen.
        first.setActive(false);
    }
}

GameObject& ModelSpawner::spawnCity(Scene& scene, const std::vector<CityPlacement>& placements, GameObject* parent,
                                    float chunkSize, float detailDistance) {
    // Keyed by chunk then slot, so the objects come out in a stable order.
    std::map<std::pair<int, int>, std::map<std::string, MeshData>> merged;
    for (const CityPlacement& p : placements) {
        // floor, not a plain cast, keeps chunks equal in size across zero: with 120 metre chunks x
        // = -30 falls in chunk -1, where a cast would give 0. A piece belongs wholly to the chunk
        // of its position, even if its geometry reaches over the border. chunkSize must be above
        // 0.
        const std::pair<int, int> chunk{static_cast<int>(std::floor(p.position.x / chunkSize)),
                                        static_cast<int>(std::floor(p.position.z / chunkSize))};
        const Model model = ModelKit::forPlacement(p);
        const glm::mat4 place = partMatrix(p.position, p.rotation, p.scale);
        const bool detail =
            p.piece == CityPiece::Tree || p.piece == CityPiece::StreetLamp || p.piece == CityPiece::ParkingSpot;
        // Nothing dresses the city's parts one by one, so parts that draw alike share one mesh.
        for (const ModelPart& part : model.parts()) {
            const std::string kind = std::string(detail ? kDetail : "") +
                                     (part.material == MaterialSlot::Light   ? MaterialSlot::Light
                                      : part.material == MaterialSlot::Glass ? MaterialSlot::Glass
                                      : part.material == MaterialSlot::Water ? MaterialSlot::Water
                                                                             : "Solid");
            // The part's pose applies first, then the placement's. Part poses are relative to the
            // model's root, so parents play no role here.
            append(merged[chunk][kind], part.mesh, place * partMatrix(part.position, part.rotation, part.scale),
                   part.color);
        }
    }
    GameObject& city = scene.create("City", parent);
    for (auto& [chunk, slots] : merged) {
        const std::string tag = std::to_string(chunk.first) + "_" + std::to_string(chunk.second);
        GameObject& block = scene.create("Chunk" + tag, &city);
        // Each chunk sits at its centre, so the renderer can sort chunks front to back and the
        // depth test spares the pixels hidden behind nearer blocks.
        const Vec3 centre((static_cast<float>(chunk.first) + 0.5f) * chunkSize, 0,
                          (static_cast<float>(chunk.second) + 0.5f) * chunkSize);
        block.transform().setPosition(centre);
        for (auto& [slot, mesh] : slots) {
            // The vertices were baked at their city positions, so the centre given to the block is
            // taken off again; otherwise it would count twice. Chunk -1 of 120 metres has its
            // centre at -60, so a vertex at x = -30 is stored as 30.
            for (MeshVertex& v : mesh.vertices) v.position -= centre;
            GameObject& o = scene.create(slot, &block);
            auto& r = o.addComponent<MeshRenderer>();
            // Moves the vertex data out of the map, so `mesh` must not be read after this.
            r.mesh = std::make_shared<Mesh>("City/" + tag + "/" + slot, std::move(mesh));
            const bool isDetail = slot.rfind(kDetail, 0) == 0;
            // "DetailSolid" becomes "Solid", so small scenery shares its material with the large
            // pieces and differs only in its mesh and draw distance.
            r.setSharedMaterial(material(isDetail ? slot.substr(std::string_view(kDetail).size()) : slot));
            if (isDetail) r.maxDistance = detailDistance;
        }
    }
    return city;
}

}
