#include "scenes/GameplayPanels.h"

#include <string>

#include "effects/BannerSpot.h"
#include "platform/i18n/Marker.h"
#include "effects/ScaleBtnEffect.h"
#include "effects/TopRowFit.h"
#include "gameplay/FadeInOut.h"
#include "gameplay/FailReasonLabel.h"
#include "gameplay/GameplayNames.h"
#include "gameplay/LevelSounds.h"
#include "gameplay/ParkingBar.h"
#include "gameplay/TextReading.h"
#include "gameplay/Timer.h"
#include "gameplay/TrelmPlay.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/packages/floatingtext/FloatingTextKit.h"
#include "platform/packages/joystick/VirtualButton.h"
#include "platform/packages/joystick/VirtualJoystick.h"
#include "platform/packages/minimap/MinimapKit.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Image.h"
#include "platform/ui/OpBinding.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/MenuWidgets.h"
#include "scenes/SettingsPanel.h"

namespace trelm {
namespace {

using namespace menu;

constexpr Color kHud{0.04f, 0.06f, 0.1f, 0.72f};
constexpr Color kStick{0.9f, 0.94f, 1.0f, 0.22f};
constexpr Color kKnob{0.95f, 0.97f, 1.0f, 0.55f};
constexpr Color kHealth{0.25f, 0.85f, 0.35f, 1};
// A panel that opens over play takes no key press this soon after it shows, so a shot held or
// fired late as it comes cannot press its first button.
constexpr float kPanelPressGuardSeconds = 0.4f;

// Keys on a panel over play: space is a fire key here and never presses a button.
void overPlay(FocusScope& scope, bool spacePresses = false) {
    scope.pressGuardSeconds = kPanelPressGuardSeconds;
    scope.spacePresses = spacePresses;
}

// Sizes below are in units of a 1280 by 720 layout; matching halfway between width and height
// scales them on other shapes of screen. A higher order draws on top.
GameObject& canvas(Scene& scene, const char* name, int order) {
    GameObject& o = scene.create(name);
    Canvas& c = o.addComponent<Canvas>();
    c.setReferenceResolution({1280, 720});
    c.setMatchWidthOrHeight(0.5f);
    c.setSortingOrder(order);
    RectTransform::of(o);
    return o;
}

// A round stick at the bottom left feeding two named axes ("Horizontal" and "Vertical" unless told).
void stick(Scene& scene, GameObject& set, const char* horizontal = Actions::Horizontal,
           const char* vertical = Actions::Vertical) {
    GameObject& pad = element(scene, set, "Stick", {0, 0}, {40, 40}, {230, 230});
    Image& ring = pad.addComponent<Image>();
    // A corner radius of 115 on a 230 square makes a circle; the knob does the same with 48 on 96.
    ring.setSprite(roundedTexture(230, 230, 115, false));
    ring.setColor(kStick);
    GameObject& knob = element(scene, pad, "Knob", {0.5f, 0.5f}, {0, 0}, {96, 96});
    Image& k = knob.addComponent<Image>();
    k.setSprite(roundedTexture(96, 96, 48, true));
    k.setColor(kKnob);
    // Touches on the knob must fall through to the pad, which holds the joystick.
    k.setRaycastTarget(false);
    auto& joystick = pad.addComponent<VirtualJoystick>();
    joystick.setKnob(&RectTransform::of(knob));
    joystick.setRadius(80);
    joystick.setAxes(horizontal, vertical);
}

// A round hold button at the bottom right, `slot` places it (0 nearest the corner).
void holdButton(Scene& scene, GameObject& set, const char* input, const char* text, int slot, Color colour) {
    // Offsets from the bottom right corner, so x is negative. `slot` indexes this table directly
    // and must be 0 to 3.
    const Vec2 at[] = {{-40, 40}, {-190, 50}, {-60, 190}, {-210, 200}};
    GameObject& b = element(scene, set, input, {1, 0}, at[slot], {124, 124});
    Image& face = b.addComponent<Image>();
    face.setSprite(roundedTexture(124, 124, 62, true));
    face.setColor(colour);
    label(scene, b, "Label", {0.5f, 0.5f}, {0, 0}, {120, 60}, text, 24);
    // The input name, also used as the object's name, must match the name the game reads, or the
    // button does nothing.
    b.addComponent<VirtualButton>().setButton(input);
}

GameObject& controlSet(Scene& scene, GameObject& parent, const char* name) {
    GameObject& set = layer(scene, parent, name);
    set.setActive(false);
    return set;
}

// A pop-in panel, stored at scale 0 and off; returns the box its content goes on.
GameObject& outcomePanel(Scene& scene, GameObject& parent, const char* name, const char* heading, Color headingColour,
                         GameObject*& root) {
    root = &layer(scene, parent, name);
    backdrop(scene, *root, "Backdrop", 0.45f);
    GameObject& box = panel(scene, *root, "Box", {0.5f, 0.5f}, {0, 0}, {640, 360});
    title(scene, box, "Heading", {0.5f, 1}, {0, -30}, {600, 80}, heading, 60, headingColour);
    overPlay(root->addComponent<FocusScope>());
    root->transform().setLocalScale(Vec3(0.0f));
    root->setActive(false);
    return box;
}

Button& bound(Button& b, TrelmPlay& play, const char* op) {
    // The operation is found by name, so renaming it in TrelmPlay means changing the string here
    // too.
    b.addBinding(OpBinding::toScript(play, op));
    return b;
}

}

GameplayScreen buildGameplayPanels(Scene& scene, TrelmPlay& play, Timer& timer) {
    GameplayScreen out;
    GameObject& controls = canvas(scene, std::string(names::ControlsCanvas).c_str(), 0);
    out.controls = &controls;

    // The driving display: timer, kills and health at the top left.
    GameObject& hud = panel(scene, controls, "Hud", {0, 1}, {20, -20}, {380, 132}, kHud);
    hud.requireComponent<Image>().setRaycastTarget(false);
    Text& clock = label(scene, hud, "Timer", {0, 1}, {20, -8}, {150, 64}, "", 48, colour::Ink, TextAlign::Left);
    timer.timerText = &clock;
    label(scene, hud, "KillsLabel", {0, 1}, {180, -8}, {90, 64}, N_("Kills"), 24, colour::Soft, TextAlign::Left);
    Text& killed = label(scene, hud, "Killed", {0, 1}, {250, -8}, {50, 64}, "0", 40, colour::Gold, TextAlign::Right);
    label(scene, hud, "Of", {0, 1}, {300, -8}, {24, 64}, "/", 32, colour::Soft);
    Text& total = label(scene, hud, "Total", {0, 1}, {324, -8}, {50, 64}, "", 40, colour::Ink, TextAlign::Left);
    Image& health = bar(scene, hud, "Health", {0, 1}, {20, -86}, {340, 26}, kHealth, 1);
    play.killedEnemyText = &killed;
    play.totalEnemyText = &total;
    play.healthBar = &health;

    // The minimap at the top right, hidden with the controls by its scale.
    GameObject& map = element(scene, controls, "Map", {1, 1}, {-20, -20}, {240, 240});
    Minimap& minimap = map.addComponent<Minimap>();
    minimap.radiusMetres = 110;
    play.map = &map;
    out.map = &map;

    // The pause button and the mode bar, hidden and shown together by their scale.
    GameObject& buttons = layer(scene, controls, "ControlButtons");
    play.controllesBt = &buttons;
    bound(button(scene, buttons, "Pause", "II", {1, 1}, {-280, -20}, {84, 72}, colour::Quiet, 32), play, "Pause");
    // Narrow enough that, swollen by its pulse, it still clears the timer's panel on a 16:9 screen.
    GameObject& modes = panel(scene, buttons, "SwitchMode", {0.5f, 1}, {0, -16}, {416, 80}, kHud);
    const struct {
        const char* name;
        const char* text;
        const char* mode;
        Color colour;
    } modeButtons[] = {{"BusMode", N_("Bus"), "bus", colour::Play},
                       {"FlyMode", N_("Fly"), "fly", colour::Action},
                       {"RobotMode", N_("Robot"), "robot", colour::Warn}};
    for (int i = 0; i < 3; ++i) {
        Button& b = button(scene, modes, modeButtons[i].name, modeButtons[i].text, {0, 0.5f},
                           {10.0f + 134.0f * static_cast<float>(i), 0}, {128, 60}, modeButtons[i].colour, 26);
        b.addBinding(OpBinding::toScript(play, "ChangeMode", std::string(modeButtons[i].mode)));
    }
    // A tablet's screen has no room for it between the corners: it moves under the timer's panel.
    auto& fit = controls.addComponent<TopRowFit>();
    fit.bar = &modes;
    fit.canvas = &controls.requireComponent<Canvas>();
    auto& pulse = modes.addComponent<ScaleBtnEffect>();
    pulse.targetScale = Vec3(1.08f);
    fit.swell = pulse.targetScale.x;
    play.switchModeBt = &modes;

    // The control set of each body.
    GameObject& bikeSet = controlSet(scene, controls, "BikeControls");
    stick(scene, bikeSet);
    holdButton(scene, bikeSet, "Handbrake", N_("Brake"), 0, colour::Warn);
    holdButton(scene, bikeSet, "Fire1", N_("Fire"), 1, colour::Action);
    GameObject& flySet = controlSet(scene, controls, "FlyControls");
    // The flight controls bank and pitch from the stick's own axes; "Horizontal" would only turn.
    stick(scene, flySet, Actions::MouseX, Actions::MouseY);
    holdButton(scene, flySet, "Fire1", N_("Gun"), 0, colour::Warn);
    holdButton(scene, flySet, "Fire2", N_("Missile"), 1, colour::Action);
    holdButton(scene, flySet, "Forward", N_("Boost"), 2, colour::Play);
    holdButton(scene, flySet, "C", N_("View"), 3, colour::Quiet);
    GameObject& roboSet = controlSet(scene, controls, "RobotControls");
    stick(scene, roboSet);
    holdButton(scene, roboSet, "Fire1", N_("Fire"), 0, colour::Warn);
    holdButton(scene, roboSet, "Jump", N_("Jump"), 1, colour::Play);
    holdButton(scene, roboSet, "Run", N_("Run"), 2, colour::Action);
    play.bikeControlles = &bikeSet;
    play.flyUI = &flySet;
    play.roboUI = &roboSet;

    // The floating score: risen and faded, it clears itself.
    GameObject& score = element(scene, controls, "ScoreText", {0.5f, 0.5f}, {0, 60}, {400, 100});
    auto& floating = score.addComponent<FloatingLabel>();
    // Translators: the coins a kill pays, floating up over the street.
    floating.text = N_("+100");
    floating.fontSize = 60;
    floating.color = colour::Gold;
    floating.outlineWidth = 3;
    score.addComponent<RiseAndFade>();
    score.setActive(false);
    play.scoreText = &score;

    GameObject& panels = canvas(scene, "PanelsCanvas", 10);
    out.panels = &panels;

    // The briefing: typed text, and the start button.
    GameObject& story = layer(scene, panels, "StoryPanel");
    backdrop(scene, story, "Backdrop", 0.35f);
    GameObject& storyBox = panel(scene, story, "Box", {0.5f, 0.5f}, {0, -10}, {820, 400});
    title(scene, storyBox, "Heading", {0.5f, 1}, {0, -26}, {760, 70}, N_("Mission briefing"), 52);
    GameObject& briefing = element(scene, storyBox, "Briefing", {0.5f, 0.5f}, {0, 10}, {740, 170});
    Text& typed = briefing.addComponent<Text>();
    typed.setFontSize(34);
    typed.setColor(colour::Ink);
    typed.setAlignment(TextAlign::Center, TextVAlign::Middle);
    typed.setRaycastTarget(false);
    briefing.addComponent<TextReading>().thisText = &typed;
    GameObject& typing = scene.create(std::string(names::TypingSound), &story);
    auto& clicks = typing.addComponent<AudioSource>();
    clicks.clip = LevelSounds::typing();
    clicks.loop = true;
    Button& start = bound(button(scene, storyBox, "Start", N_("Start"), {0.5f, 0}, {0, 32}, {260, 76}, colour::Play, 34),
                          play, "StartLevel");
    // Before the level runs the guns hold fire, so space may start it, once the briefing shows.
    FocusScope& storyKeys = story.addComponent<FocusScope>();
    storyKeys.firstSelected = Ref<Selectable>(start);
    overPlay(storyKeys, true);
    story.setActive(false);
    play.storyPanel = &story;

    GameObject* pause = nullptr;
    GameObject& pauseBox = outcomePanel(scene, panels, "PausePanel", N_("Paused"), colour::Ink, pause);
    Button& resume = bound(button(scene, pauseBox, "Resume", N_("Resume"), {0.5f, 0}, {-200, 40}, {180, 72}, colour::Play),
                           play, "Resume");
    bound(button(scene, pauseBox, "Respawn", N_("Respawn"), {0.5f, 0}, {0, 40}, {180, 72}, colour::Action), play, "Respawn");
    bound(button(scene, pauseBox, "Menu", N_("Menu"), {0.5f, 0}, {200, 40}, {180, 72}, colour::Quiet), play, "GotoMenu");
    Button& settings =
        button(scene, pauseBox, "Settings", N_("Settings"), {0.5f, 0.5f}, {0, 30}, {240, 64}, colour::Action, 28);
    label(scene, pauseBox, "Hint", {0.5f, 0.5f}, {0, -45}, {560, 50}, N_("Esc resumes"), 26, colour::Soft);
    // Inside the pause panel, so resuming puts it away too.
    GameObject& settingsPanel = buildSettingsPanel(scene, *pause);
    overPlay(settingsPanel.requireComponent<FocusScope>());
    // Its close button sits where the strip waits during play; the top right is free meanwhile,
    // with the minimap and the pause button put away.
    settingsPanel.addComponent<BannerSpot>().position = kBannerTopRight;
    settings.addBinding(OpBinding::toObject(settingsPanel, "SetActive", true));
    pause->requireComponent<FocusScope>().firstSelected = Ref<Selectable>(resume);
    play.pausePanel = pause;

    GameObject* failed = nullptr;
    GameObject& failedBox = outcomePanel(scene, panels, "GameOverPanel", N_("Level failed"), colour::Warn, failed);
    // Why it was lost, under the heading; the panel's own line stays below it.
    Text& reason = label(scene, failedBox, "Reason", {0.5f, 0.5f}, {0, 45}, {600, 50}, "", 32, colour::Ink);
    failed->addComponent<FailReasonLabel>().reasonText = &reason;
    label(scene, failedBox, "Hint", {0.5f, 0.5f}, {0, -5}, {560, 50}, N_("The city needs you. Try again!"), 28, colour::Soft);
    Button& replay = bound(button(scene, failedBox, "Replay", N_("Replay"), {0.5f, 0}, {-110, 40}, {200, 72}, colour::Play),
                           play, "Replay");
    bound(button(scene, failedBox, "Menu", N_("Menu"), {0.5f, 0}, {110, 40}, {200, 72}, colour::Quiet), play, "GotoMenu");
    failed->requireComponent<FocusScope>().firstSelected = Ref<Selectable>(replay);
    play.gameOverPanel = failed;

    GameObject* complete = nullptr;
    GameObject& completeBox = outcomePanel(scene, panels, "LevelCompletePanel", N_("Level complete"), colour::Gold, complete);
    label(scene, completeBox, "Hint", {0.5f, 0.5f}, {0, 10}, {560, 50}, N_("The city is safe, for now."), 28, colour::Soft);
    Button& next = bound(button(scene, completeBox, "Next", N_("Next level"), {0.5f, 0}, {-200, 40}, {200, 72}, colour::Play),
                         play, "NextLevel");
    bound(button(scene, completeBox, "Replay", N_("Replay"), {0.5f, 0}, {10, 40}, {180, 72}, colour::Action), play, "Replay");
    bound(button(scene, completeBox, "Menu", N_("Menu"), {0.5f, 0}, {205, 40}, {170, 72}, colour::Quiet), play, "GotoMenu");
    complete->requireComponent<FocusScope>().firstSelected = Ref<Selectable>(next);
    play.levelCompletePanel = complete;

    // The fader lies over everything and never takes a click.
    GameObject& overlay = layer(scene, panels, "Fader");
    RectTransform::of(overlay).setCoversInsets(true);
    overlay.addComponent<Image>().setColor({0, 0, 0, 1});
    overlay.requireComponent<Image>().setRaycastTarget(false);
    auto& group = overlay.addComponent<CanvasGroup>();
    group.setAlpha(0);
    group.setBlocksRaycasts(false);
    play.fadeScript = &overlay.addComponent<FadeInOut>();

    // The last ten seconds' beeps.
    auto& alert = scene.create(std::string(names::TimeAlert)).addComponent<AudioSource>();
    alert.clip = LevelSounds::timeAlert();
    alert.loop = true;
    return out;
}

GameObject& parkingBar(Scene& scene, const GameplayScreen& screen, const char* name, float speed) {
    GameObject& bar = element(scene, *screen.controls, name, {0.5f, 0}, {0, 170}, {520, 44});
    Image& track = bar.addComponent<Image>();
    track.setSprite(roundedTexture(520, 44, 12, false));
    track.setColor({0.05f, 0.07f, 0.12f, 0.8f});
    track.setRaycastTarget(false);
    GameObject& frame = element(scene, bar, "Frame", {0, 0.5f}, {8, 0}, {504, 28});
    GameObject& inner = element(scene, frame, "Inner", {0, 0.5f}, {0, 0}, {504, 28});
    Image& fill = inner.addComponent<Image>();
    fill.setColor({1.0f, 0.8f, 0.2f, 1});
    fill.setRaycastTarget(false);
    label(scene, bar, "Label", {0.5f, 0.5f}, {0, 0}, {500, 40}, N_("Parking..."), 24, colour::Ink);
    auto& parking = bar.addComponent<ParkingBar>();
    parking.speed = speed;
    parking.inner = &inner;
    bar.setActive(false);
    return bar;
}

}
