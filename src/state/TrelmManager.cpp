/*
 * Creates the level state for an engine on first request and finds its flags and counters by name
 * through a fixed table.
 */
#include "state/TrelmManager.h"

namespace trelm {

TrelmManager& TrelmManager::Instance(Engine& engine) {
    // Lives as long as the engine on purpose: scripts of any scene may read it at any time.
    std::unique_ptr<TrelmManager>& instance = _Instance(engine);
    // The constructor is private, so std::make_unique could not call it.
    if (!instance) instance.reset(new TrelmManager());
    return *instance;
}

std::span<const TrelmManager::Field> TrelmManager::fields() {
    using M = TrelmManager;
    // The colours and the tyre texture are left out, as Field can only point to bool and int32
    // members.
    static const Field table[] = {
        {"levelComplete", &M::levelComplete}, {"pause", &M::pause},
        {"gameOver", &M::gameOver},           {"cursorLock", &M::cursorLock},
        {"isFly", &M::isFly},                 {"fromTyre", &M::fromTyre},
        {"fromPaint", &M::fromPaint},         {"fromTyreRot", &M::fromTyreRot},
        {"fromPaintRot", &M::fromPaintRot},   {"enemyKilled", &M::enemyKilled},
        {"totalEnemy", &M::totalEnemy},
    };
    return table;
}

const TrelmManager::Field* TrelmManager::field(std::string_view name) {
    for (const Field& f : fields())
        if (f.name == name) return &f;
    // An unknown name gives null, so callers must check before using the result.
    return nullptr;
}

}
