/*
 * Puts the sprite in the renderer's list while enabled and takes it out when disabled.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"

namespace trelm {

void SpriteRenderer::onEnable() { engine().service<Renderer>().enlist(this); }

void SpriteRenderer::onDisable() { engine().service<Renderer>().delist(this); }

}
