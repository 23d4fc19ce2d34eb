/*
 * Connects the widgets of the settings panel to the stored settings. A handler brings its input
 * into range, writes it to the store, has SettingsApplier put it into effect and updates the
 * label. SettingsApplier takes no value but reads the setting back, so the write has to come
 * before the apply call. Refresh runs the other way, from the stored values to the widgets, and
 * applies nothing.
 */
#include "effects/SettingsControls.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "effects/SettingsApplier.h"
#include "platform/core/Engine.h"
#include "platform/i18n/Languages.h"
#include "platform/i18n/Marker.h"
#include "platform/store/StoreService.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "state/GameManager1.h"
#include "state/StoredKeys.h"

namespace trelm {
namespace {

const char* onOff(bool on) { return on ? N_("On") : N_("Off"); }

// The stored language choice as the panel names it.
std::string languageName(int chosen) {
    const auto all = languages::all();
    // Choices count from 1 while the list counts from 0, so choice 1 names the first entry. Zero,
    // or a number past the end, falls through to the system entry, the same split
    // SettingsApplier::chosenLanguage makes.
    if (chosen >= 1 && static_cast<std::size_t>(chosen) <= all.size()) return std::string(all[static_cast<std::size_t>(chosen - 1)].native);
    // Translators: the language choice that follows the computer's own setting.
    return N_("System");
}


std::string times(float v) {
    // Ample for the slider's range, where 1.5 becomes "1.50x"; snprintf would cut a longer text
    // instead of overrunning the buffer.
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.2fx", static_cast<double>(v));
    return buf;
}

SettingsStore& store(Engine& e) { return e.service<StoreService>().store(); }

// Flips a 0/1 setting in the store and returns the new value.
bool toggle(Engine& e, const keys::IntSetting& s) {
    // Any value but 1 counts as off, so the flip then stores 1.
    const bool on = SettingsApplier::read(e, s) != 1;
    store(e).setInt(s, on ? 1 : 0);
    return on;
}

}

void SettingsControls::declare(Declare<SettingsControls>& d) {
    d.field("volumeSlider", &SettingsControls::volumeSlider);
    d.field("volumeValue", &SettingsControls::volumeValue);
    d.field("musicValue", &SettingsControls::musicValue);
    d.field("qualityButtons", &SettingsControls::qualityButtons);
    d.field("sensitivitySlider", &SettingsControls::sensitivitySlider);
    d.field("sensitivityValue", &SettingsControls::sensitivityValue);
    d.field("invertPitchValue", &SettingsControls::invertPitchValue);
    d.field("frameRateValue", &SettingsControls::frameRateValue);
    d.field("languageValue", &SettingsControls::languageValue);
    d.field("selectedColor", &SettingsControls::selectedColor);
    d.field("idleColor", &SettingsControls::idleColor);
    d.op("SetVolume", &SettingsControls::SetVolume);
    d.op("ToggleMusic", &SettingsControls::ToggleMusic);
    d.op("SetQuality", &SettingsControls::SetQuality);
    d.op("SetSensitivity", &SettingsControls::SetSensitivity);
    d.op("ToggleInvertPitch", &SettingsControls::ToggleInvertPitch);
    d.op("ToggleFrameRate", &SettingsControls::ToggleFrameRate);
    d.op("NextLanguage", &SettingsControls::NextLanguage);
    d.op("Refresh", &SettingsControls::Refresh);
}

void SettingsControls::onEnable() { Refresh(); }

void SettingsControls::SetVolume(float volume) {
    // Clamping cannot bring a NaN into range, so input that is not finite is replaced by the
    // setting's default first.
    const float v = std::isfinite(volume) ? std::clamp(volume, keys::Volume.min, keys::Volume.max) : keys::Volume.whenAbsent;
    // The volume goes to GameManager1 when there is one and straight to the key otherwise.
    // SettingsApplier::volume chooses its source the same way, so applyVolume below picks up the
    // value just set.
    if (GameManager1* scores = GameManager1::Instance(engine())) scores->setVolume(v);
    else store(engine()).setFloat(keys::Volume, v);
    SettingsApplier::applyVolume(engine());
    volumeValue->setText(percent(v));
}

void SettingsControls::ToggleMusic() {
    // The toggle stores the new value here, before applyMusic reads it.
    musicValue->setText(onOff(toggle(engine(), keys::MusicOn)));
    SettingsApplier::applyMusic(engine());
}

void SettingsControls::SetQuality(int level) {
    // The level is both the stored number and the index of its button, so the order of
    // `qualityButtons` must match the quality constants. Level 2 lights the third button and gives
    // the others the idle colour.
    const int q = std::clamp(level, keys::GraphicsQuality.min, keys::GraphicsQuality.max);
    store(engine()).setInt(keys::GraphicsQuality, q);
    SettingsApplier::applyQuality(engine());
    for (std::size_t i = 0; i < qualityButtons.size(); ++i)
        qualityButtons[i]->setColor(static_cast<int>(i) == q ? selectedColor : idleColor);
}

void SettingsControls::SetSensitivity(float sensitivity) {
    const keys::FloatSetting& s = keys::ControlSensitivity;
    const float v = std::isfinite(sensitivity) ? std::clamp(sensitivity, s.min, s.max) : s.whenAbsent;
    store(engine()).setFloat(s, v);
    // The stored value scales the mouse axes: 1.5 gives 0.15 axis units per pixel.
    SettingsApplier::applySensitivity(engine());
    sensitivityValue->setText(times(v));
}

void SettingsControls::ToggleInvertPitch() {
    // The flight controls read the key each frame; nothing else to apply.
    invertPitchValue->setText(onOff(toggle(engine(), keys::InvertFlightPitch)));
}

void SettingsControls::ToggleFrameRate() {
    frameRateValue->setText(onOff(toggle(engine(), keys::ShowFrameRate)));
    SettingsApplier::applyFrameRate(engine());
}

void SettingsControls::NextLanguage() {
    // Adding one to the maximum makes the remainder run from 0 through the last language and then
    // back to 0, the system's choice. With a maximum of 3 the steps would be 1, 2, 3, 0.
    const int next = (SettingsApplier::read(engine(), keys::Language) + 1) % (keys::Language.max + 1);
    store(engine()).setInt(keys::Language, next);
    SettingsApplier::applyLanguage(engine());
    // The label names the stored choice, while the texts keep their former language if
    // applyLanguage finds no catalogue.
    languageValue->setText(languageName(next));
}

void SettingsControls::Refresh() {
    Engine& e = engine();
    const float v = SettingsApplier::volume(e);
    // Set without notifying, so that showing a value does not call the slider's handler and store
    // it again.
    volumeSlider->setValueWithoutNotify(v);
    volumeValue->setText(percent(v));
    musicValue->setText(onOff(SettingsApplier::read(e, keys::MusicOn) == 1));
    // The read is held to the setting's range, so a store edited by hand still gives a level
    // within it.
    const int q = SettingsApplier::read(e, keys::GraphicsQuality);
    for (std::size_t i = 0; i < qualityButtons.size(); ++i)
        qualityButtons[i]->setColor(static_cast<int>(i) == q ? selectedColor : idleColor);
    const float s = SettingsApplier::read(e, keys::ControlSensitivity);
    sensitivitySlider->setValueWithoutNotify(s);
    sensitivityValue->setText(times(s));
    invertPitchValue->setText(onOff(SettingsApplier::read(e, keys::InvertFlightPitch) == 1));
    frameRateValue->setText(onOff(SettingsApplier::read(e, keys::ShowFrameRate) == 1));
    languageValue->setText(languageName(SettingsApplier::read(e, keys::Language)));
}

}
