#include "effects/SettingsApplier.h"

#include <algorithm>
#include <cmath>

#include "effects/KeyBindingStore.h"
#include "effects/MusicPlayer.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/i18n/Translator.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/services/Analytics.h"
#include "platform/store/StoreService.h"
#include "state/GameManager1.h"

namespace trelm {

void SettingsApplier::declare(Declare<SettingsApplier>& d) { d.op("Apply", &SettingsApplier::Apply); }

void SettingsApplier::start() { applyAll(engine()); }

void SettingsApplier::Apply() { applyAll(engine()); }

void SettingsApplier::applyAll(Engine& engine) {
    applyVolume(engine);
    applyMusic(engine);
    applyQuality(engine);
    applySensitivity(engine);
    applyFrameRate(engine);
    applyConsent(engine);
    applyKeys(engine);
    applyLanguage(engine);
}

void SettingsApplier::applyKeys(Engine& engine) {
    Input& input = engine.service<Input>();
    KeyBindings keys = KeyBindingStore::load(engine.service<StoreService>().store(), engine.log());
    // Unchanged keys leave the map alone: a scene start must not take off a layer's keys or
    // re-press what is held.
    if (!(keys == input.bindings())) input.setBindings(std::move(keys));
}

// A number outside the range reads as the nearest end; the stored number itself is left as it is.
int SettingsApplier::read(Engine& engine, const keys::IntSetting& s) {
    return std::clamp(engine.service<StoreService>().store().getInt(s), s.min, s.max);
}

float SettingsApplier::read(Engine& engine, const keys::FloatSetting& s) {
    const float v = engine.service<StoreService>().store().getFloat(s);
    // Clamping would let NaN through, since every comparison with it is false, so the finite test
    // comes first. An infinite value also becomes the default, not the nearest end.
    return std::isfinite(v) ? std::clamp(v, s.min, s.max) : s.whenAbsent;
}

float SettingsApplier::volume(Engine& engine) {
    // The score store owns the volume; when it cannot be had (the game is quitting) the key is read.
    GameManager1* scores = GameManager1::Instance(engine);
    const float v = scores ? scores->Volume() : read(engine, keys::Volume);
    // The value from the score store has not been through read, so the same checks are made here.
    return std::isfinite(v) ? std::clamp(v, keys::Volume.min, keys::Volume.max) : keys::Volume.whenAbsent;
}

void SettingsApplier::applyVolume(Engine& engine) { engine.service<Audio>().setVolume(volume(engine)); }

void SettingsApplier::applyMusic(Engine& engine) {
    const bool on = read(engine, keys::MusicOn) == 1;
    engine.forEachObject([&](GameObject& o) {
        if (o.name() != kMusicObject) return;
        for (AudioSource* music : o.getComponents<AudioSource>()) music->setEnabled(on);
        for (MusicPlayer* theme : o.getComponents<MusicPlayer>()) theme->setEnabled(on);
    });
}

RenderQuality SettingsApplier::qualityFor(int level) {
    switch (level) {
    case keys::QualityLow: return {0.6f, false, false, 0.4f};
    case keys::QualityMedium: return {0.8f, true, false, 0.7f};
    // Any level other than low or medium gets the full settings.
    default: return {1.0f, true, true, 1.0f};
    }
}

void SettingsApplier::applyQuality(Engine& engine) {
    const int level = read(engine, keys::GraphicsQuality);
    Renderer& renderer = engine.service<Renderer>();
    // Auto starts from the full picture and lets the renderer's governor step it down.
    renderer.setQuality(qualityFor(level == keys::QualityAuto ? keys::QualityHigh : level));
    renderer.setAutoQuality(level == keys::QualityAuto);
}

void SettingsApplier::applySensitivity(Engine& engine) {
    // At sensitivity 2 a pixel of movement counts as 0.2 axis units, at 0.5 as 0.05.
    engine.service<Input>().setMouseAxisScale(kMouseAxisPerPixel * read(engine, keys::ControlSensitivity));
}

std::string_view SettingsApplier::chosenLanguage(Engine& engine) {
    const int chosen = read(engine, keys::Language);
    const auto all = languages::all();
    if (chosen >= 1 && static_cast<std::size_t>(chosen) <= all.size()) return all[static_cast<std::size_t>(chosen - 1)].code;
    return engine.service<Translator>().systemLanguage();
}

void SettingsApplier::applyLanguage(Engine& engine) {
    Translator& translator = engine.service<Translator>();
    const std::string_view code = chosenLanguage(engine);
    if (translator.language() == code) return;
    std::string error;
    // A missing catalogue leaves the texts in the language they were; the game plays on.
    if (!translator.setLanguage(code, error)) engine.log().error("language: " + error);
}

void SettingsApplier::applyFrameRate(Engine& engine) {
    const bool show = read(engine, keys::ShowFrameRate) == 1;
    // Found by name, so the readout needs nothing from here and comes and goes with its scenes.
    engine.forEachObject([&](GameObject& o) {
        for (const auto& c : o.components())
            if (c->typeInfo().name() == kFrameRateScript) c->setEnabled(show);
    });
}

void SettingsApplier::applyConsent(Engine& engine) {
    // Read without clamping, so any number other than ConsentAccepted, even one out of range,
    // withholds consent.
    engine.service<Analytics>().setConsent(engine.service<StoreService>().store().getInt(keys::Consent) ==
                                           keys::ConsentAccepted);
}

}
