// Sign-in of the drawable components with the renderer while they are enabled.
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"

namespace trelm {

Material& MeshRenderer::material() {
    // The copy is made once, so later edits to the shared material no longer reach this renderer
    // until setSharedMaterial drops the copy.
    if (!own_) own_ = shared_ ? std::make_shared<Material>(*shared_) : std::make_shared<Material>();
    return *own_;
}

// Each enlist is matched by a delist of the same pointer on disable, both through the component's
// own engine; a new drawable component needs both halves.
void MeshRenderer::onEnable() { engine().service<Renderer>().enlist(this); }
void MeshRenderer::onDisable() { engine().service<Renderer>().delist(this); }
void Camera::onEnable() { engine().service<Renderer>().enlist(this); }
void Camera::onDisable() { engine().service<Renderer>().delist(this); }
void Light::onEnable() { engine().service<Renderer>().enlist(this); }
void Light::onDisable() { engine().service<Renderer>().delist(this); }
void SpriteRenderer::onEnable() { engine().service<Renderer>().enlist(this); }
void SpriteRenderer::onDisable() { engine().service<Renderer>().delist(this); }

}
