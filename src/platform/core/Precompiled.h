#pragma once
// What nearly every file reads, compiled once per build instead of once per file (the build's
// precompiled header, TRELM_PCH): the common parts of the standard library, glm, and the core's
// objects, scripts and engine. Only headers that change rarely belong here: touching one of them
// rebuilds everything. A file still includes what it uses, so it builds without this too.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Script.h"
