#include "scenes/ModelSpawner.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Scene.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/models/MaterialSlot.h"
#include "scenes/models/ModelKit.h"

namespace trelm {
namespace {

glm::mat4 partMatrix(const Vec3& position, const Quat& rotation, const Vec3& scale) {
    return glm::scale(glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation), scale);
}

// Appends `src` transformed by `m`, with its colours tinted by `tint`.
void append(MeshData& dst, const MeshData& src, const glm::mat4& m, Color tint) {
    const glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(m)));
    const auto base = static_cast<std::uint32_t>(dst.vertices.size());
    for (MeshVertex v : src.vertices) {
        v.position = Vec3(m * glm::vec4(v.position, 1));
        v.normal = glm::normalize(n * v.normal);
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
        m->lit = slot != MaterialSlot::Light;
        m->transparent = slot == MaterialSlot::Glass || slot == MaterialSlot::Water;
    }
    return m;
}

GameObject& ModelSpawner::spawn(Scene& scene, const Model& model, GameObject* parent) {
    GameObject& root = scene.create(model.name(), parent);
    for (const ModelPart& part : model.parts()) {
        GameObject& o = scene.create(part.name, &root);
        o.transform().setLocalPosition(part.position);
        o.transform().setLocalRotation(part.rotation);
        o.transform().setLocalScale(part.scale);
        auto& r = o.addComponent<MeshRenderer>();
        r.mesh = std::make_shared<Mesh>(model.name() + "/" + part.name, part.mesh);
        // One shared material per slot and colour, so equal parts of many vehicles batch together.
        const std::string key = part.material + "#" + std::to_string(part.color.r) + "," + std::to_string(part.color.g) +
                                "," + std::to_string(part.color.b) + "," + std::to_string(part.color.a);
        auto& tinted = tinted_[key];
        if (!tinted) {
            tinted = std::make_shared<Material>(*material(part.material));
            tinted->setColor(part.color);
        }
        r.setSharedMaterial(tinted);
    }
    return root;
}

GameObject& ModelSpawner::spawnCity(Scene& scene, const std::vector<CityPlacement>& placements, GameObject* parent) {
    std::map<std::string, MeshData> merged;
    for (const CityPlacement& p : placements) {
        const Model model = ModelKit::forPlacement(p);
        const glm::mat4 place = partMatrix(p.position, p.rotation, p.scale);
        for (const ModelPart& part : model.parts())
            append(merged[part.material], part.mesh, place * partMatrix(part.position, part.rotation, part.scale),
                   part.color);
    }
    GameObject& city = scene.create("City", parent);
    for (auto& [slot, mesh] : merged) {
        GameObject& o = scene.create("City" + slot, &city);
        auto& r = o.addComponent<MeshRenderer>();
        r.mesh = std::make_shared<Mesh>("City/" + slot, std::move(mesh));
        r.setSharedMaterial(material(slot));
    }
    return city;
}

}
