#include "menus/TrelmLevels.h"

#include <algorithm>

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/services/Ads.h"
#include "platform/services/Analytics.h"
#include "platform/store/StoreService.h"
#include "state/StoredKeys.h"

namespace trelm {
namespace {

// The bar fills at a fifth a second: five seconds from empty at normal speed.
constexpr float kBarPerSecond = 0.2f;

// A load handle reads as its progress (0 started, 0.9 waiting to take over, 1 done), or none.
FieldInfo loadField(const char* name, std::shared_ptr<AsyncLoad> TrelmLevels::*member) {
    FieldInfo f;
    f.name = name;
    f.get = [member](const Component& c) -> FieldValue {
        const auto& load = static_cast<const TrelmLevels&>(c).*member;
        if (!load) return {};
        return load->progress();
    };
    // A load belongs to the screen that started it; a copy starts with none.
    f.copy = [](const Component&, Component&) {};
    return f;
}

}

void TrelmLevels::declare(Declare<TrelmLevels>& d) {
    d.field("locks", &TrelmLevels::locks);
    d.field("loading", &TrelmLevels::loading);
    d.field("inner", &TrelmLevels::inner);
    d.field("pressed", &TrelmLevels::pressed);
    d.custom(loadField("bar", &TrelmLevels::bar));
    d.custom(loadField("asyncOperation", &TrelmLevels::asyncOperation));
    d.op("Unlocked", &TrelmLevels::Unlocked);
    d.op("OnClick", &TrelmLevels::OnClick);
    d.op("LoadGamePlay", &TrelmLevels::LoadGamePlay);
    d.op("GotoMenu", &TrelmLevels::GotoMenu);
}

void TrelmLevels::onEnable() {
    SettingsStore& store = engine().service<StoreService>().store();
    // The only place a fresh install gets its first level.
    if (store.getInt(keys::LevelLock) == 0) store.setInt(keys::LevelLock, 1);
    if (store.getInt(keys::CurrentLevel) == 0) store.setInt(keys::CurrentLevel, 1);
    Unlocked();
}

void TrelmLevels::start() {
    engine().time().setTimeScale(1);
    engine().service<Audio>().setPaused(false);
    pressed = false;
}

void TrelmLevels::Unlocked() {
    // A store edited by hand may claim more levels than there are locks; the rest are simply open.
    const int open = std::min(engine().service<StoreService>().store().getInt(keys::LevelLock),
                              static_cast<int>(locks.size()));
    for (int level = 1; level <= open; ++level) locks[static_cast<std::size_t>(level - 1)]->setActive(false);
}

void TrelmLevels::OnClick(int n) {
    SettingsStore& store = engine().service<StoreService>().store();
    if (pressed || store.getInt(keys::LevelLock) < n) return;
    pressed = true;
    store.setInt(keys::CurrentLevel, n);
    loading->setActive(true);
    engine().service<Analytics>().levelEvent("Level", n);
    startRoutine(loadLevel());
    engine().service<Ads>().showFullscreen();
}

Routine TrelmLevels::loadLevel() {
    co_await nextFrame();
    asyncOperation = engine().loadSceneAsync(engine().activeSceneIndex() + 1);
    asyncOperation->setAllowActivation(false);
    while (!asyncOperation->isDone()) {
        Image& fill = *inner;
        fill.setFillAmount(fill.fillAmount() + time().deltaTime() * kBarPerSecond);
        // The bar shows time, not progress: the level shows only once it is full.
        if (fill.fillAmount() == 1.0f) asyncOperation->setAllowActivation(true);
        co_await nextFrame();
    }
}

void TrelmLevels::LoadGamePlay() { bar = engine().loadSceneAsync(engine().activeSceneIndex() + 1); }

void TrelmLevels::GotoMenu() {
    engine().loadScene(engine().activeSceneIndex() - 1);
    engine().service<Analytics>().event("Level_Back");
    engine().service<Ads>().showFullscreen();
}

}
