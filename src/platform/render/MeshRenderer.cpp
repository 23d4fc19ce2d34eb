/*
 * Gives a renderer a material of its own on first request, and enlists it with the engine's
 * renderer while enabled.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"

namespace trelm {

Material& MeshRenderer::material() {
    if (!own_) own_ = shared_ ? std::make_shared<Material>(*shared_) : std::make_shared<Material>();
    return *own_;
}

void MeshRenderer::onEnable() { engine().service<Renderer>().enlist(this); }

void MeshRenderer::onDisable() { engine().service<Renderer>().delist(this); }

}
