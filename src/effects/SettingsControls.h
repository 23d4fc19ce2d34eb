#pragma once
// The settings panel's controls: each one stores its setting and puts it into effect at once,
// and the panel shows the stored values each time it opens.
#include "platform/core/CheckedList.h"
#include "platform/core/Script.h"

namespace trelm {

class Image;
class Slider;
class Text;

class SettingsControls : public Script<SettingsControls> {
public:
    static constexpr const char* kTypeName = "SettingsControls";
    static void declare(Declare<SettingsControls>& d);

    // Wired by the panel builder.
    Ref<Slider> volumeSlider;       // 0..1
    Ref<Text> volumeValue;          // "80%"
    Ref<Text> musicValue;           // "On" / "Off"
    CheckedList<Ref<Image>> qualityButtons;  // low, medium, high, auto
    Ref<Slider> sensitivitySlider;  // 0.25..2
    Ref<Text> sensitivityValue;     // "1.00x"
    Ref<Text> invertPitchValue;     // "On" / "Off"
    Ref<Text> frameRateValue;       // "On" / "Off"
    Ref<Text> languageValue;        // "System", or a language's own name: "Deutsch"
    Color selectedColor{0.86f, 0.5f, 0.1f, 1};
    Color idleColor{0.24f, 0.3f, 0.42f, 1};

    // Bound to the controls.
    void SetVolume(float volume);
    void ToggleMusic();
    void SetQuality(int level);
    void SetSensitivity(float sensitivity);
    void ToggleInvertPitch();
    void ToggleFrameRate();
    // Steps the language on (the system's, English, German, ...) and shows it at once.
    void NextLanguage();
    // Shows the stored values.
    void Refresh();

    void onEnable() override;
};

}
