#pragma once
// Draws a mesh at its object with a material. Switching the component off hides the mesh.
#include "platform/core/Declare.h"
#include "platform/core/Script.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace trelm {

class MeshRenderer : public ComponentType<MeshRenderer, Component> {
public:
    static constexpr const char* kTypeName = "MeshRenderer";
    static void declare(Declare<MeshRenderer>& d) {
        d.value("mesh", &MeshRenderer::mesh);
        d.field("maxDistance", &MeshRenderer::maxDistance);
        d.value("sharedMaterial", &MeshRenderer::shared_);
        // A copy (a cloned object) gets its own copy of an own material, never an alias.
        d.value("material", &MeshRenderer::own_,
                [](const MaterialPtr& m) { return m ? std::make_shared<Material>(*m) : nullptr; });
        d.field("castShadows", &MeshRenderer::castShadows);
    }

    MeshPtr mesh;
    // Beyond this distance from the camera (to the nearest side of the mesh) it is not drawn;
    // 0 draws it at any distance. Small scenery far away costs more than it shows.
    float maxDistance = 0.0f;
    // Whether it darkens what lies behind it from the sun; off for what light passes through or
    // round (a sky dome, a water surface, a glow).
    bool castShadows = true;

    // The shared material: a change shows on every renderer that uses it.
    const MaterialPtr& sharedMaterial() const { return shared_; }
    void setSharedMaterial(MaterialPtr m) {
        shared_ = std::move(m);
        own_.reset();
    }
    // This renderer's own material: copied from the shared one on the first request, then kept,
    // so a change shows here only.
    Material& material();
    // What is drawn: the own copy if one was made, else the shared material.
    const Material* drawnMaterial() const { return own_ ? own_.get() : shared_.get(); }
    bool hasOwnMaterial() const { return own_ != nullptr; }

    void onEnable() override;
    void onDisable() override;

private:
    MaterialPtr shared_;
    MaterialPtr own_;
};

}
