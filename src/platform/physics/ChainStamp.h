#pragma once
// A cheap fingerprint of where an object's transform chain stands: it changes whenever the object
// or any parent (up to `stop`) is moved, rotated, scaled or reparented.
#include <cstdint>

#include "platform/core/GameObject.h"

namespace trelm {

struct ChainStamp {
    std::uint64_t versions = 0;
    const GameObject* parent = nullptr;
    bool operator==(const ChainStamp&) const = default;

    // The stamp of `o` and its parents, stopping before `stop` (nullptr: up to the root).
    static ChainStamp of(const GameObject& o, const GameObject* stop = nullptr) {
        ChainStamp s;
        s.parent = o.parent();
        // Versions only grow, so the sum moves whenever one of them does; +1 counts the depth.
        for (const GameObject* p = &o; p && p != stop; p = p->parent()) s.versions += p->transform().version() + 1;
        return s;
    }
};

}
