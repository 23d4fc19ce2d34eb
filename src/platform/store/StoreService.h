#pragma once
// The engine's settings store, reached as engine.service<StoreService>().store(). It runs from
// memory until the application sets one, and saves after every scene load, durably when the
// application is paused or loses focus, and at shutdown.
#include <memory>

#include "platform/core/EngineSystem.h"
#include "platform/store/SettingsStore.h"

namespace trelm {

class StoreService : public EngineSystem {
public:
    explicit StoreService(Engine&);

    // The store scripts read and write.
    SettingsStore& store() { return *store_; }
    // Replaces the store (the application's file store at start-up), flushing the old one first;
    // a null store changes nothing.
    void setStore(std::unique_ptr<SettingsStore> store);

    SystemPlace place() const override { return SystemPlace::Store; }
    void sceneLoaded(Engine&) override;
    void applicationPaused(Engine&, bool paused) override;
    void shutdown(Engine&) override;

private:
    std::unique_ptr<SettingsStore> store_;
};

}
