#include "state/TrelmManager.h"

namespace trelm {

TrelmManager* TrelmManager::_Instance = nullptr;

TrelmManager& TrelmManager::Instance() {
    // Lives to the end of the process on purpose: scripts of any scene may read it at any time.
    if (!_Instance) _Instance = new TrelmManager();
    return *_Instance;
}

}
