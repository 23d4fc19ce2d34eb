#pragma once
// The scene objects the level's scripts find by name, as a content error when one is missing.
#include <string>
#include <string_view>

#include "platform/core/Engine.h"

namespace trelm {

// The first active object named `name`; a content error naming it when there is none.
inline GameObject& requireNamed(Engine& engine, std::string_view name) {
    if (GameObject* o = engine.findByName(name).get()) return *o;
    throw ContentError("no active object named '" + std::string(name) + "'");
}

}
