#include "state/TrelmManager.h"

namespace trelm {

TrelmManager& TrelmManager::Instance(Engine& engine) {
    // Lives as long as the engine on purpose: scripts of any scene may read it at any time.
    std::unique_ptr<TrelmManager>& instance = _Instance(engine);
    if (!instance) instance.reset(new TrelmManager());
    return *instance;
}

}
