#pragma once
// The scripts on one object that handle physics callbacks, kept so callbacks need not search its
// components every step (internal to physics). Components are only ever appended while an object
// lives, so a changed count is the only sign the list is out of date.
#include <cstddef>
#include <limits>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/ScriptBase.h"

namespace trelm {

struct ScriptCache {
    std::size_t components = std::numeric_limits<std::size_t>::max();
    std::vector<ScriptBase*> scripts;

    // The object's scripts that handle trigger or contact callbacks, in component order.
    const std::vector<ScriptBase*>& of(const GameObject& o) {
        if (o.components().size() == components) return scripts;
        components = o.components().size();
        scripts.clear();
        for (const auto& c : o.components())
            if (auto* s = dynamic_cast<ScriptBase*>(c.get()); s && (s->callbacks() & kPhysicsEvents)) scripts.push_back(s);
        return scripts;
    }
};

}
