// Pictures of the level's scripts at work on a plain stand-in of the level's screen, for a look
// by eye (not a test): the briefing being typed, the last ten seconds with a damaged bus, the
// pause panel, and the complete panel. Writes level_briefing.png, level_alert.png,
// level_paused.png and level_complete.png into the folder given (the current one without).
#include <cstdio>
#include <string>
#include <vector>

#include "combat/DamageManager.h"
#include "effects/FalseThis.h"
#include "gameplay/GameplayNames.h"
#include "gameplay/LevelSounds.h"
#include "gameplay/TextReading.h"
#include "gameplay/Timer.h"
#include "gameplay/TrelmPlay.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/gl/GlBackend.h"
#include "platform/store/StoreService.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "state/StoredKeys.h"
#include "support/Look.h"

namespace trelm {
namespace {

using test::shoot;

// Makes a child of parent and places it by anchor, offset and size. Anchors are fractions of the
// parent with y upwards, so {0, 1} with the offset {24, -24} lies just inside the top left corner.
GameObject& element(Scene& s, const std::string& name, GameObject& parent, Vec2 anchor, Vec2 at, Vec2 size) {
    GameObject& o = s.create(name, &parent);
    RectTransform::of(o).place(anchor, at, size);
    return o;
}

// The text gets an object of its own, so the parent can carry an Image. The Text is returned so
// that callers can recolour it or hand it to a script.
Text& label(Scene& s, GameObject& parent, const std::string& text, float size, Vec2 anchor, Vec2 at, Vec2 box) {
    Text& t = element(s, "Label", parent, anchor, at, box).addComponent<Text>();
    t.setText(text);
    t.setFontSize(size);
    t.setColor({1, 1, 1, 1});
    t.setAlignment(TextAlign::Center, TextVAlign::Middle);
    return t;
}

GameObject& panel(Scene& s, GameObject& canvas, const std::string& name, const std::string& title, Color colour,
                  std::vector<const char*> buttons) {
    GameObject& p = element(s, name, canvas, {0.5f, 0.5f}, {0, 0}, {560, 320});
    p.addComponent<Image>().setColor(colour);
    label(s, p, title, 44, {0.5f, 1}, {0, -70}, {520, 60});
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // Buttons stand 180 apart from the left: x is -180, 0 and 180. Two buttons fill the left
        // and middle places, and a fourth at 360 would fall outside the panel, whose half width is
        // 280.
        GameObject& b = element(s, buttons[i], p, {0.5f, 0}, {-180.0f + 180.0f * static_cast<float>(i), 60}, {150, 56});
        b.addComponent<Image>().setColor({0.15f, 0.45f, 0.85f, 1});
        label(s, b, buttons[i], 22, {0.5f, 0.5f}, {0, 0}, {150, 56});
    }
    // Starts at zero scale and inactive, like the panels of the test fixture, and is left for the
    // controller to open.
    p.transform().setLocalScale(Vec3(0.0f));
    p.setActive(false);
    return p;
}

// Set by build during the scene load and used by run afterwards, so it must not be touched before
// loadSceneNow.
TrelmPlay* play = nullptr;

void build(Scene& s) {
    GameObject& controller = s.create("Controller");
    play = &controller.addComponent<TrelmPlay>();
    Timer& timer = controller.addComponent<Timer>();
    // Only what the level's set-up asks of a vehicle: the player tag, a body without gravity and
    // health. There is no collider, as nothing here drives.
    const auto body = [&](const char* name) -> GameObject& {
        GameObject& o = s.create(name);
        o.setTag(std::string(tags::Player));
        o.addComponent<Rigidbody>().setUseGravity(false);
        o.addComponent<DamageManager>();
        o.setActive(false);
        return o;
    };
    GameObject& bus = body("Bus");
    play->_bus.push_back(&bus);
    play->flyBike = &body("FlyBus");
    play->robot = &s.create("Robot");
    play->robot->setActive(false);
    // Each of these fields gets its own plain object. They must be filled for the controller but
    // add nothing to the pictures.
    for (Ref<GameObject>* o : {&play->mCam, &play->flyCam, &play->roboCam, &play->trafficSpawner, &play->bikeControlles,
                               &play->flyUI, &play->roboUI, &play->switchModeBt, &play->normalLight, &play->rainLight,
                               &play->robotEnemy})
        *o = &s.create("Part");
    GameObject& starts = s.create(std::string(names::BikePos));
    // All ten starts stay at the origin, because the pictures show the screen and not the place of
    // the bus.
    for (int i = 0; i < 10; ++i) s.create("Start", &starts);
    for (int i = 0; i < 20; ++i) {
        GameObject& h = s.create("Level");
        // No spawn points are needed below this: the pictures use level 1, which has no robots.
        s.create(std::string(names::Enemies), &h);
        h.setActive(false);
        play->levelHurdles.push_back(&h);
    }
    GameObject& alert = s.create(std::string(names::TimeAlert));
    alert.addComponent<AudioSource>().clip = LevelSounds::timeAlert();

    GameObject& canvas = s.create(std::string(names::ControlsCanvas));
    canvas.addComponent<Canvas>();
    // The result is dropped; the call sees to it that the canvas has a RectTransform before
    // elements are placed on it.
    RectTransform::of(canvas);
    GameObject& hud = element(s, "Hud", canvas, {0, 1}, {24, -24}, {420, 120});
    hud.addComponent<Image>().setColor({0.06f, 0.08f, 0.12f, 0.7f});
    // Left empty here, since the timer writes the remaining time into it. The kill counts below
    // are filled by the controller in the same way.
    timer.timerText = &label(s, hud, "", 40, {0, 1}, {20, -10}, {140, 50});
    GameObject& kills = element(s, "Kills", hud, {0, 1}, {180, -10}, {220, 50});
    Text& killed = label(s, kills, "0", 32, {0, 0.5f}, {0, 0}, {60, 50});
    label(s, kills, "of", 24, {0, 0.5f}, {60, 0}, {50, 50});
    Text& total = label(s, kills, "", 32, {0, 0.5f}, {110, 0}, {60, 50});
    GameObject& back = element(s, "HealthBack", hud, {0, 1}, {20, -76}, {380, 26});
    back.addComponent<Image>().setColor({0.2f, 0.2f, 0.22f, 1});
    // Covers its background exactly. As a Filled image it can be drawn in part, which lets the
    // controller show the remaining health.
    Image& fill = element(s, "HealthFill", back, {0, 1}, {0, 0}, {380, 26}).addComponent<Image>();
    fill.setColor({0.2f, 0.85f, 0.3f, 1});
    fill.setType(ImageType::Filled);
    play->map = &element(s, "Map", canvas, {1, 1}, {-24, -24}, {220, 220});
    play->map->addComponent<Image>().setColor({0.2f, 0.24f, 0.22f, 0.9f});
    play->controllesBt = &element(s, "Pause", canvas, {1, 0}, {-24, 24}, {110, 56});
    play->controllesBt->addComponent<Image>().setColor({0.45f, 0.45f, 0.5f, 1});
    label(s, *play->controllesBt, "II", 28, {0.5f, 0.5f}, {0, 0}, {110, 56});

    GameObject& story = element(s, "Story", canvas, {0.5f, 0.5f}, {0, 0}, {760, 300});
    story.addComponent<Image>().setColor({0.06f, 0.08f, 0.12f, 0.85f});
    label(s, story, "Mission briefing", 30, {0.5f, 1}, {0, -40}, {700, 50}).setColor({1, 0.85f, 0.25f, 1});
    GameObject& briefing = element(s, "Briefing", story, {0.5f, 0.5f}, {0, -20}, {680, 160});
    Text& typed = briefing.addComponent<Text>();
    typed.setFontSize(28);
    typed.setColor({0.95f, 0.95f, 0.95f, 1});
    // The typer sits on a child of the story panel, so hiding the panel also ends the typing.
    briefing.addComponent<TextReading>().thisText = &typed;
    s.create(std::string(names::TypingSound), &story).addComponent<AudioSource>().clip = LevelSounds::typing();
    story.setActive(false);

    play->storyPanel = &story;
    play->pausePanel = &panel(s, canvas, "PausePanel", "Paused", {0.1f, 0.12f, 0.18f, 0.92f}, {"Resume", "Respawn", "Menu"});
    play->gameOverPanel = &panel(s, canvas, "GameOverPanel", "Level failed", {0.35f, 0.08f, 0.08f, 0.92f}, {"Replay", "Menu"});
    play->levelCompletePanel = &panel(s, canvas, "CompletePanel", "Level complete", {0.08f, 0.3f, 0.12f, 0.92f}, {"Replay", "Menu", "Next"});
    // Floating scores rise above the middle and clear themselves; the panels stay readable.
    GameObject& score = element(s, "Score", canvas, {0.5f, 0.5f}, {0, 0}, {200, 60});
    // The label sits 220 above the middle of its holder, while the holder carries FalseThis and is
    // what the controller switches on.
    label(s, score, "+100", 36, {0.5f, 0.5f}, {0, 220}, {200, 60}).setColor({1, 0.85f, 0.25f, 1});
    score.addComponent<FalseThis>();
    score.setActive(false);
    play->scoreText = &score;
    play->totalEnemyText = &total;
    play->killedEnemyText = &killed;
    play->healthBar = &fill;
    play->timerScript = &timer;
}

// Plays one level from briefing to victory and takes a picture at four moments. Returns 1 when
// drawing cannot be set up or a picture fails, otherwise 0.
int run(const std::string& folder) {
    Engine engine;
    engine.log().setEcho(false);
    if (!test::drawOffscreen(engine)) return 1;
    UiSystem& ui = engine.service<UiSystem>();
    ui.setScreenSize({1280, 720});
    test::drawUiOver(engine);
    // Stored before the load, since the controller and the typer take their level from here.
    engine.service<StoreService>().store().setInt(keys::CurrentLevel, 1);
    engine.setBuildList({{"Level", build}});
    engine.loadSceneNow(0);
    const auto seconds = [&](double s) {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) engine.runFrame(1.0 / 60.0);
    };
    const std::string dir = folder.empty() ? "" : folder + "/";
    bool ok = true;
    // After the 0.5 s lead, 1.7 s at 0.07 s a letter give about 24 letters, so the text is caught
    // half typed.
    seconds(2.2);
    // With &= an earlier failure is kept, yet the later pictures are still taken.
    ok &= shoot(engine, dir + "level_briefing.png");

    play->StartLevel();
    engine.runFrame(1.0 / 60.0);
    // Set only after StartLevel, which puts the level's full time on the clock. 9.3 s is inside
    // the last ten seconds, and a quarter second later about 9 are left.
    play->timerScript->time = 9.3f;
    // Counts one of the two kills that level 1 needs, so the display reads 1 of 2 and the level
    // goes on.
    play->CheckForLevelComplete();
    // 420 of the 900 health of level 1 leaves the bar a little under half full.
    VehicleHealth::require(*play->mainPlayer).setHitPoints(420);
    seconds(0.25);
    ok &= shoot(engine, dir + "level_alert.png");

    play->Pause();
    // Leaves time for the panel to grow from its zero scale before the picture.
    seconds(1.1);
    ok &= shoot(engine, dir + "level_paused.png");

    play->Resume();
    seconds(1.2);
    // The second kill completes the level, well before the few seconds on the clock run out.
    play->CheckForLevelComplete();
    seconds(3.1);
    ok &= shoot(engine, dir + "level_complete.png");
    // Errors are printed after the run because the log's echo is off; they do not change the exit
    // code.
    for (const LogLine& l : engine.log().lines())
        if (l.level == LogLevel::Error) std::fprintf(stderr, "error: %s\n", l.text.c_str());
    return ok ? 0 : 1;
}

}
}

int main(int argc, char** argv) { return trelm::run(argc > 1 ? argv[1] : ""); }
