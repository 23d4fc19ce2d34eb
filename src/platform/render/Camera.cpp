/*
 * Keeps the renderer's list of cameras in step with which are enabled.
 */
#include "platform/render/Camera.h"

#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"

namespace trelm {

void Camera::onEnable() { engine().service<Renderer>().enlist(this); }

void Camera::onDisable() { engine().service<Renderer>().delist(this); }

}
