/*
 * Passes each released id to every registered listener, which queues it under its own mutex until
 * take() collects it. Locks nest one way, the registry's and then a listener's, and take() holds
 * just the latter, so they cannot deadlock.
 */
#include "platform/render/ReleasedAssets.h"

#include <algorithm>

namespace trelm {
namespace {

// Every live listener. Usually none (headless) or one (the window's or the offscreen backend).
struct Listeners {
    std::mutex mutex;
    std::vector<ReleasedAssets*> all;
};

Listeners& listeners() {
    // Never destroyed, so assets dying at exit still find it.
    static auto* l = new Listeners();
    return *l;
}

template <class Pick>
void tell(std::uint64_t id, Pick pick) {
    Listeners& l = listeners();
    std::lock_guard lock(l.mutex);
    // Runs under the registry lock, which is not recursive, so `pick` must not create or destroy a
    // listener.
    for (ReleasedAssets* r : l.all) pick(*r, id);
}

}

ReleasedAssets::ReleasedAssets() {
    Listeners& l = listeners();
    std::lock_guard lock(l.mutex);
    l.all.push_back(this);
}

ReleasedAssets::~ReleasedAssets() {
    Listeners& l = listeners();
    // Waits out a tell() in progress, so no id is pushed into a listener already destroyed.
    std::lock_guard lock(l.mutex);
    l.all.erase(std::remove(l.all.begin(), l.all.end(), this), l.all.end());
}

void ReleasedAssets::take(std::vector<std::uint64_t>& meshes, std::vector<std::uint64_t>& textures) {
    // Emptied before the swap, so the listener gets back empty vectors and reuses their capacity.
    meshes.clear();
    textures.clear();
    std::lock_guard lock(mutex_);
    meshes.swap(meshes_);
    textures.swap(textures_);
}

void ReleasedAssets::meshReleased(std::uint64_t id) {
    tell(id, [](ReleasedAssets& r, std::uint64_t i) {
        std::lock_guard lock(r.mutex_);
        r.meshes_.push_back(i);
    });
}

void ReleasedAssets::textureReleased(std::uint64_t id) {
    tell(id, [](ReleasedAssets& r, std::uint64_t i) {
        std::lock_guard lock(r.mutex_);
        r.textures_.push_back(i);
    });
}

}
