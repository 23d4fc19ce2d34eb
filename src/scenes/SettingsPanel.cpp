#include "scenes/SettingsPanel.h"

#include "effects/SettingsControls.h"
#include "platform/i18n/Marker.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/ControlsPanel.h"
#include "scenes/PanelWidgets.h"
#include "scenes/TouchPanel.h"
#include "state/StoredKeys.h"

namespace trelm {
namespace {

constexpr Vec2 kBoxSize{720, 576};
// Down a little from the middle, so the box's top stays clear of the top-left banner.
constexpr Vec2 kBoxOffset{0, -26};
constexpr Vec2 kTopLeft{0, 1};
constexpr float kLabelX = 40;
constexpr float kControlX = 330;
constexpr float kFirstRowY = -100;
constexpr float kRowStep = 56;
constexpr Vec2 kControlSize{150, 48};
// One arrow-key press: a tenth of the volume, a quarter of the normal sensitivity.
constexpr float kVolumeStep = 0.1f;
constexpr float kSensitivityStep = 0.25f;

// Rows count from 0 and y falls going down the box: row 2 is at -100 - 2 * 62 = -224.
float rowY(int row) { return kFirstRowY - kRowStep * static_cast<float>(row); }

}

GameObject& buildSettingsPanel(Scene& scene, GameObject& canvas) {
    using namespace panel;
    GameObject& layer = popup(scene, canvas, "SettingsPanel", kBoxSize, N_("Settings"), kBoxOffset);
    GameObject& box = *layer.findChild("Box");
    auto& controls = layer.addComponent<SettingsControls>();
    controls.selectedColor = colour::Lit;
    controls.idleColor = colour::Idle;
    const auto rowLabel = [&](int row, const char* name, const char* words) {
        text(scene, name, box, kTopLeft, {kLabelX, rowY(row)}, {280, kControlSize.y}, words, 24, colour::Ink);
    };
    const auto bind = [&](Button& b, const char* op, Arg arg = {}) -> Button& {
        b.addBinding(OpBinding::toScript(controls, op, std::move(arg)));
        return b;
    };
    const auto toggle = [&](int row, const char* name, const char* op) -> Ref<Text> {
        Button& b = bind(button(scene, name, box, kTopLeft, {kControlX, rowY(row)}, kControlSize, N_("Off"), colour::Idle,
                                colour::Ink),
                         op);
        return Ref<Text>(b.gameObject().findChild("Label")->getComponent<Text>());
    };
    const auto valueText = [&](int row, const char* name) {
        return Ref<Text>(text(scene, name, box, kTopLeft, {kControlX + 280, rowY(row)}, {90, kControlSize.y}, "", 22,
                              colour::Soft, TextAlign::Right));
    };
    const auto sliderRow = [&](int row, const char* name, float min, float max, float step,
                               const char* op) -> Ref<Slider> {
        // The track is thinner than a row; it sits in the row's middle.
        Slider& s = slider(scene, name, box, kTopLeft, {kControlX, rowY(row) - 14}, {260, 20}, min, max);
        s.setKeyStep(step);
        s.addBinding(OpBinding::toScript(controls, op));
        return Ref<Slider>(s);
    };

    // Each language is named in itself, so a player lost in a foreign one still finds their own. It
    // sits above the rest, so the keys still run down from the volume to the close button.
    rowLabel(0, "LanguageLabel", N_("Language"));
    Button& language = bind(button(scene, "Language", box, kTopLeft, {kControlX, rowY(0)}, {260, kControlSize.y},
                                   "English", colour::Idle, colour::Ink, 22),
                            "NextLanguage");
    controls.languageValue = Ref<Text>(language.gameObject().findChild("Label")->getComponent<Text>());

    rowLabel(1, "VolumeLabel", N_("Sound volume"));
    controls.volumeSlider = sliderRow(1, "Volume", keys::Volume.min, keys::Volume.max, kVolumeStep, "SetVolume");
    controls.volumeValue = valueText(1, "VolumeValue");

    rowLabel(2, "MusicLabel", N_("Music"));
    controls.musicValue = toggle(2, "Music", "ToggleMusic");

    rowLabel(3, "QualityLabel", N_("Graphics"));
    // Auto last, beside the fixed choices, so each button's place is its stored value.
    const char* levels[] = {N_("Low"), N_("Medium"), N_("High"), N_("Auto")};
    for (int q = keys::QualityLow; q <= keys::QualityAuto; ++q) {
        Button& b = bind(button(scene, levels[q], box, kTopLeft, {kControlX + 94.0f * static_cast<float>(q), rowY(3)},
                                {92, kControlSize.y}, levels[q], colour::Idle, colour::Ink, 20),
                         "SetQuality", q);
        controls.qualityButtons.push_back(Ref<Image>(b.gameObject().getComponent<Image>()));
    }

    rowLabel(4, "SensitivityLabel", N_("Control sensitivity"));
    controls.sensitivitySlider = sliderRow(4, "Sensitivity", keys::ControlSensitivity.min,
                                           keys::ControlSensitivity.max, kSensitivityStep, "SetSensitivity");
    controls.sensitivityValue = valueText(4, "SensitivityValue");

    rowLabel(5, "InvertPitchLabel", N_("Invert flight pitch"));
    controls.invertPitchValue = toggle(5, "InvertPitch", "ToggleInvertPitch");

    rowLabel(6, "FrameRateLabel", N_("Show frame rate"));
    controls.frameRateValue = toggle(6, "FrameRate", "ToggleFrameRate");

    Button& close = button(scene, "Close", box, {0.5f, 0}, {0, 28}, {220, 60}, N_("Close"), colour::Gold);
    close.addBinding(OpBinding::toObject(layer, "SetActive", false));
    // Beside Close rather than in a row of its own, so the arrows still run from the last
    // setting straight down to Close.
    GameObject& controlsPage = buildControlsPanel(scene, layer, &box);
    button(scene, "Controls", box, {0, 0}, {30, 28}, {180, 60}, N_("Keys"), colour::Idle, colour::Ink)
        .addBinding(OpBinding::toObject(controlsPage, "SetActive", true));
    // The on-screen controls' size and side, across from Keys.
    GameObject& touchPage = buildTouchPanel(scene, layer, &box);
    // Translators: opens the page of the on-screen stick and buttons' size and side.
    button(scene, "Touch", box, {1, 0}, {-30, 28}, {180, 60}, N_("Touch"), colour::Idle, colour::Ink)
        .addBinding(OpBinding::toObject(touchPage, "SetActive", true));
    // The keys and the gamepad reach every control; Escape (start) closes the panel.
    FocusScope& scope = layer.addComponent<FocusScope>();
    scope.firstSelected = controls.volumeSlider;
    scope.cancel = close;
    layer.setActive(false);
    return layer;
}

}
