#pragma once
// Puts the player's stored settings into effect when its scene starts: the volume on the mixer,
// music on or off, the picture quality on the renderer, the look sensitivity on the mouse axes,
// the frame-rate readout, whether play statistics may be written, the player's keys and the language. Every scene carries one;
// the settings panel applies single settings through the same functions as they change.
#include <cmath>
#include <string>
#include <string_view>

#include "platform/core/Script.h"
#include "platform/render/RenderQuality.h"
#include "state/StoredKeys.h"

namespace trelm {

// A fraction as the settings pages show it: 0.75 reads "75%".
inline std::string percent(float v) { return std::to_string(static_cast<int>(std::lround(v * 100.0f))) + "%"; }

class Engine;

class SettingsApplier : public Script<SettingsApplier> {
public:
    static constexpr const char* kTypeName = "SettingsApplier";
    static void declare(Declare<SettingsApplier>& d);

    // Sound sources and music players on objects of this name are the music.
    static constexpr std::string_view kMusicObject = "Music";
    // The frame-rate readout's script; the setting switches every one on or off.
    static constexpr std::string_view kFrameRateScript = "fpsDisplay";
    // Mouse-axis units per pixel at sensitivity 1.
    static constexpr float kMouseAxisPerPixel = 0.1f;

    // Applies every setting (also called by name).
    void Apply();
    void start() override;

    static void applyAll(Engine& engine);
    static void applyVolume(Engine& engine);
    static void applyMusic(Engine& engine);
    static void applyQuality(Engine& engine);
    static void applySensitivity(Engine& engine);
    static void applyFrameRate(Engine& engine);
    static void applyConsent(Engine& engine);
    // The player's keys from the store onto the input service's key map.
    static void applyKeys(Engine& engine);
    static void applyLanguage(Engine& engine);
    // The language the stored choice asks for: the system's when the player chose none.
    static std::string_view chosenLanguage(Engine& engine);

    // A stored setting, its value when absent, held to its range (a store edited by hand).
    static int read(Engine& engine, const keys::IntSetting& setting);
    static float read(Engine& engine, const keys::FloatSetting& setting);
    // The sound volume through the score store, 0..1.
    static float volume(Engine& engine);
    // What each quality level asks of the renderer.
    static RenderQuality qualityFor(int level);
};

}
