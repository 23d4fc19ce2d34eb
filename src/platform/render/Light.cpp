/*
 * Signs a light in with its engine's renderer while enabled, and out again.
 */
#include "platform/render/Light.h"

#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"

namespace trelm {

void Light::onEnable() { engine().service<Renderer>().enlist(this); }

void Light::onDisable() { engine().service<Renderer>().delist(this); }

}
