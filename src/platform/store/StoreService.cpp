#include "platform/store/StoreService.h"

namespace trelm {

StoreService::StoreService(Engine&) : store_(SettingsStore::inMemory()) {}

void StoreService::setStore(std::unique_ptr<SettingsStore> store) {
    if (!store) return;  // nothing to switch to: keep what has been stored so far
    store_->flush();
    store_ = std::move(store);
}

void StoreService::sceneLoaded(Engine&) { store_->flush(); }

// Only losing the app is a moment to sync to disk: a phone may kill a paused app without warning.
void StoreService::applicationPaused(Engine&, bool paused) {
    if (paused) store_->flushDurable();
}

void StoreService::shutdown(Engine&) { store_->flushDurable(); }

}
