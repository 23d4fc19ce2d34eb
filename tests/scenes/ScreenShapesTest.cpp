// Every screen and panel of the game laid out on the shapes a player brings, a tablet's 4:3 to a
// phone's 20:9, with and without a phone's notch and rounded corners, in every language. What a
// player can press or read (buttons, sliders, on-screen sticks and buttons, texts, the minimap
// and the driving display's panels) must lie inside the safe area, must not lie over another
// such element, and every text must fit its box. What a dim layer covers is out of reach, so
// only what lies above the topmost full-screen layer is compared.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "effects/fpsDisplay.h"
#include "effects/SettingsApplier.h"
#include "gameplay/TextReading.h"
#include "gameplay/TrelmPlay.h"
#include "input/TouchControls.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TypeInfo.h"
#include "platform/i18n/Languages.h"
#include "platform/i18n/Translator.h"
#include "platform/input/Input.h"
#include "platform/packages/joystick/VirtualButton.h"
#include "platform/packages/joystick/VirtualJoystick.h"
#include "platform/packages/minimap/Minimap.h"
#include "platform/render/Font.h"
#include "platform/render/TextLayout.h"
#include "platform/services/Ads.h"
#include "platform/services/HouseAdView.h"
#include "platform/services/HouseAds.h"
#include "platform/store/StoreService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiSystem.h"
#include "scenes/BuildList.h"
#include "scenes/StoredSettings.h"
#include "state/StoredKeys.h"
#include "support/GameData.h"

namespace trelm {
namespace {

// Half a pixel either way is rounding.
constexpr float kSlackPx = 0.5f;

// A phone 1080 pixels high held on its side: the notch on the left, the rounded corners taking
// 40 px elsewhere. Other screens get the same glass, so as many pixels as their height brings.
constexpr ScreenInsets kNotch{90, 40, 40, 40};
ScreenInsets notchFor(Vec2 screen) {
    const float k = screen.y / 1080.0f;
    return {std::round(kNotch.left * k), std::round(kNotch.top * k), std::round(kNotch.right * k),
            std::round(kNotch.bottom * k)};
}

struct Shape {
    Vec2 screen;
    bool notch = false;
};

bool overlap(const UiRect& a, const UiRect& b) {
    return a.x < b.x + b.width - kSlackPx && b.x < a.x + a.width - kSlackPx && a.y < b.y + b.height - kSlackPx &&
           b.y < a.y + a.height - kSlackPx;
}

bool inside(const UiRect& r, const UiRect& area) {
    return r.x >= area.x - kSlackPx && r.y >= area.y - kSlackPx && r.x + r.width <= area.x + area.width + kSlackPx &&
           r.y + r.height <= area.y + area.height + kSlackPx;
}

std::string describe(const UiRect& r) {
    std::ostringstream s;
    s << r.x << "," << r.y << " " << r.width << "x" << r.height;
    return s.str();
}

bool isAncestor(const GameObject* a, const GameObject* of) {
    for (const GameObject* o = of ? of->parent() : nullptr; o; o = o->parent())
        if (o == a) return true;
    return false;
}

// What the player meets on screen: something to press, a text to read, or a part of the driving
// display that must stay clear.
struct Element {
    enum Kind { Press, Read, Part } kind;
    const GameObject* object;
    std::string path;
    UiRect rect;  // for a text: where its letters are, not its box
};

class ScreenShapes : public ::testing::TestWithParam<Shape> {
protected:
    ScreenShapes() {
        engine.log().setEcho(false);
        engine.service<Translator>().setFolder(TRELM_LOCALE_DIR);
        test::useSourceContent(engine);
        engine.setBuildList(withStoredSettings(buildList()));
        // The house ads drawn, as a window has them: their banners and card are real UI.
        auto ads = std::make_unique<HouseAds>(engine, HouseAds::Drawing::On);
        houseAds = ads.get();
        engine.service<Ads>().setProvider(std::move(ads));
        UiSystem& ui = engine.service<UiSystem>();
        ui.setScreenSize(GetParam().screen);
        if (GetParam().notch) ui.setSimulatedInsets(notchFor(GetParam().screen));
        SettingsStore& store = engine.service<StoreService>().store();
        store.setInt(keys::Consent, keys::ConsentAccepted);
        store.setInt(keys::LevelLock, 12);
        font = Font::ui();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(1.0 / 60.0);
    }
    void open(int scene) {
        engine.loadSceneNow(scene);
        frames(3);
    }
    void click(const std::string& path) {
        Ref<GameObject> o = engine.find(path);
        ASSERT_TRUE(o) << path;
        ASSERT_TRUE(o->requireComponent<Button>().click()) << path;
        frames(1);
    }
    void show(const std::string& path, bool on = true) {
        Ref<GameObject> o = engine.find(path);
        ASSERT_TRUE(o) << path;
        o->setActive(on);
        frames(1);
    }
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }
    TrelmPlay& play() { return TrelmPlay::trelmPlayScript(engine).require(); }

    // Where the letters of `t` land in `box`, as the renderer places them, and whether they fit.
    UiRect ink(const Text& t, const UiNode& node, bool& fits) const {
        const UiRect box = node.rect();
        const float size = t.fontSize() * std::abs(node.scale.y);
        const std::string shown = t.shown();
        const std::vector<std::string> lines = TextLayout::lines(*font, shown, size, t.wrap() ? box.width : 0.0f);
        float widest = 0;
        for (const std::string& line : lines) widest = std::max(widest, font->measure(line, size));
        // Lines after the first take a line's height; the last needs its em (the gap below it may
        // overhang), the measure the game's own fit test holds every text to.
        const float tall = font->lineHeight(size) * static_cast<float>(lines.size() - 1) + size;
        fits = widest <= box.width + kSlackPx && tall <= box.height + kSlackPx;
        // The letters themselves, placed by the renderer's own layout.
        UiText item;
        item.rect = box;
        item.text = shown;
        item.fontSize = size;
        item.align = t.alignment();
        item.valign = t.verticalAlignment();
        item.wrap = t.wrap();
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const GlyphQuad& q : TextLayout::quads(*font, item)) {
            x0 = std::min(x0, q.x0);
            y0 = std::min(y0, q.y0);
            x1 = std::max(x1, q.x1);
            y1 = std::max(y1, q.y1);
        }
        return x1 > x0 ? UiRect{x0, y0, x1 - x0, y1 - y0} : UiRect{box.x, box.y, 0, 0};
    }

    static bool drivingPart(const GameObject& o) {
        return o.getComponent<Minimap>() || o.name() == "Hud" || o.name() == "SwitchMode";
    }

    // Lays the screen out as it stands in every language, switched as the settings panel does
    // (texts are looked up as they are drawn), and notes every fault a player would see.
    void check(const std::string& moment) {
        const auto all = languages::all();
        SettingsStore& store = engine.service<StoreService>().store();
        for (std::size_t i = 0; i < all.size(); ++i) {
            store.setInt(keys::Language, static_cast<int>(i) + 1);
            SettingsApplier::applyLanguage(engine);
            ASSERT_EQ(engine.service<Translator>().language(), all[i].code);
            checkShown(moment + " (" + std::string(all[i].code) + ")");
        }
    }

    // Lays the screen out as it stands and notes, under `moment`, every fault a player would see.
    void checkShown(const std::string& moment) {
        ASSERT_NE(font, nullptr) << Font::uiError();
        UiSystem& ui = engine.service<UiSystem>();
        const UiRect safe = ui.safeRect();
        const UiRect screenRect{0, 0, ui.screenSize().x, ui.screenSize().y};
        std::vector<Element> reachable;
        UiLayout::visit(ui.canvases(), [&](GameObject& o, const UiNode& node) {
            const UiRect r = node.rect();
            // Hidden by its group or put away at scale 0: nothing of it shows.
            if (node.alpha <= 0 || r.width <= 0 || r.height <= 0) return false;
            // A layer over the whole safe area that takes the pointer puts all below out of reach.
            if (UiLayout::parts(o).catches && inside(safe, r)) {
                // It must take the insets too, or a press beside the notch reaches what lies below.
                if (!inside(screenRect, r))
                    faults.push_back(moment + ": " + o.path() + " (" + describe(r) + ") keeps the safe area " +
                                     "from what lies below, but not the insets");
                reachable.clear();
                return true;
            }
            if (o.getComponent<Button>() || o.getComponent<Slider>() || o.getComponent<VirtualJoystick>() ||
                o.getComponent<VirtualButton>())
                reachable.push_back({Element::Press, &o, o.path(), r});
            else if (drivingPart(o))
                reachable.push_back({Element::Part, &o, o.path(), r});
            for (const Text* t : o.getComponents<Text>()) {
                if (!t->enabled() || t->shown().empty()) continue;
                bool fits = true;
                const UiRect letters = ink(*t, node, fits);
                if (!fits)
                    faults.push_back(moment + ": " + o.path() + " \"" + t->shown() + "\" needs more than its box " +
                                     describe(r) + " (" + describe(letters) + ")");
                // A title's drop shadow repeats the title a little aside.
                if (!o.name().ends_with("Shadow")) reachable.push_back({Element::Read, &o, o.path(), letters});
            }
            // The map's icons and dots move about inside it.
            return !o.getComponent<Minimap>();
        });
        // The frame-rate readout can be switched on over any screen: its place counts always.
        const Vec2 screen = ui.screenSize();
        const GuiRect readout = fpsDisplay::rectFor(static_cast<int>(screen.y), safe);
        static const GameObject* const kReadout = nullptr;
        reachable.push_back({Element::Part, kReadout, "the frame-rate readout", {readout.x, readout.y, readout.width, readout.height}});

        for (const Element& e : reachable)
            if (!inside(e.rect, safe))
                faults.push_back(moment + ": " + e.path + " (" + describe(e.rect) + ") runs out of the safe area " +
                                 describe(safe));
        for (std::size_t i = 0; i < reachable.size(); ++i)
            for (std::size_t j = i + 1; j < reachable.size(); ++j) {
                const Element& a = reachable[i];
                const Element& b = reachable[j];
                if (isAncestor(a.object, b.object) || isAncestor(b.object, a.object)) continue;
                if (overlap(a.rect, b.rect))
                    faults.push_back(moment + ": " + a.path + " (" + describe(a.rect) + ") and " + b.path + " (" +
                                     describe(b.rect) + ") lie over each other");
            }
    }

    std::string listed() const {
        std::string s;
        for (const std::string& f : faults) s += "\n  " + f;
        return s;
    }

    Engine engine;
    HouseAds* houseAds = nullptr;
    const Font* font = nullptr;
    std::vector<std::string> faults;
};

TEST_P(ScreenShapes, EveryMenuScreenAndPanelFitsTheScreen) {
    engine.service<StoreService>().store().setInt(keys::Consent, 0);
    open(scene::Start);
    check("the first-run question");
    engine.service<StoreService>().store().setInt(keys::Consent, keys::ConsentAccepted);

    open(scene::MainMenu);
    check("the main menu");
    click("Canvas/Settings");
    check("the settings panel");
    click("Canvas/SettingsPanel/Box/Controls");
    check("the keys page");
    show("Canvas/SettingsPanel/ControlsPanel/KeyPrompt");
    check("the keys page asking for a key");
    show("Canvas/SettingsPanel/ControlsPanel/KeyPrompt", false);
    show("Canvas/SettingsPanel/ControlsPanel", false);
    click("Canvas/SettingsPanel/Box/Close");
    click("Canvas/DailyReward");
    check("the daily reward");
    click("Canvas/DailyRewardPanel/Box/Close");
    click("Canvas/Exit");
    seconds(1.2);  // grown in, overshoot and all
    check("the quit question with its box banner");
    houseAds->closeCard();
    click("Canvas/ExitPanel/Panel/No");
    seconds(1.2);

    HouseAdView* view = houseAds->view();
    ASSERT_NE(view, nullptr);
    for (const HousePromo& p : housePromos()) {
        view->showCard(p);
        check("the full-screen ad of " + std::string(p.title));
    }
    view->hideCard();

    open(scene::VehicleSelection);
    check("the vehicle shop");
    click("Canvas/Next");
    check("a locked vehicle");
    click("Canvas/Buy");
    check("the buying question");
    click("Canvas/BuyDlg/Panel/Close");
    click("Canvas/Previous");  // the garage paints a bus the player owns
    click("Canvas/Play/Garage");
    check("the garage");
    click("GarageCanvas/Done");

    open(scene::LevelSelection);
    check("the first set's levels");
    click("Canvas/Modes/Mode2");
    check("the second set's levels");
    click("Canvas/Levels/Set2/Level11");
    seconds(0.5);
    check("the loading bar");

    EXPECT_TRUE(faults.empty()) << listed();
}

TEST_P(ScreenShapes, EveryStateOfALevelFitsTheScreen) {
    engine.service<StoreService>().store().setInt(keys::CurrentLevel, 1);
    open(scene::MainMenu);
    open(scene::Gameplay);
    seconds(1);
    check("the briefing");
    // Each level's briefing as it stands once typed out in full.
    Ref<GameObject> briefing = engine.find("PanelsCanvas/StoryPanel/Box/Briefing");
    ASSERT_TRUE(briefing);
    TextReading& reading = briefing->requireComponent<TextReading>();
    Text& typed = briefing->requireComponent<Text>();
    reading.setEnabled(false);  // its routine would type over the texts set here
    const FieldInfo* texts = reading.typeInfo().findField("text");
    ASSERT_NE(texts, nullptr);
    const std::string kept = typed.text();
    for (std::size_t i = 0; i < texts->size(reading); ++i) {
        typed.setText(std::get<std::string>(texts->at(reading, i)));
        check("the briefing of level " + std::to_string(i + 1));
    }
    typed.setText(kept);

    play().StartLevel();
    frames(2);
    // A finger on the street brings the on-screen sticks and buttons, which a keyboard hides.
    Input& input = engine.service<Input>();
    const Vec2 street = GetParam().screen * Vec2(0.5f, 0.45f);
    input.setTouch(0, street, TouchPhase::Began);
    frames(1);
    input.setTouch(0, street, TouchPhase::Ended);
    frames(2);
    ASSERT_TRUE(engine.find("ControlsCanvas")->requireComponent<TouchControls>().shown());
    // Until the player first changes body the mode bar pulses, a second out and back: clear of
    // its neighbours all the way.
    for (int frame = 0; frame < 60; frame += 5) {
        check("driving, the mode bar's pulse at frame " + std::to_string(frame));
        frames(5);
    }
    for (const char* mode : {"bus", "fly", "robot"}) {
        play().ChangeMode(mode);
        frames(2);
        check(std::string("driving, ") + mode);
    }
    play().ChangeMode("bus");
    frames(2);
    // The parking bar of the level's first stop, as it fills.
    show("ControlsCanvas/L1Parking1Bar");
    check("parking");
    show("ControlsCanvas/L1Parking1Bar", false);

    play().Pause();
    seconds(1.2);
    check("paused");
    click("PanelsCanvas/PausePanel/Box/Settings");
    check("paused, the settings");
    click("PanelsCanvas/PausePanel/SettingsPanel/Box/Controls");
    check("paused, the keys page");
    show("PanelsCanvas/PausePanel/SettingsPanel/ControlsPanel", false);
    click("PanelsCanvas/PausePanel/SettingsPanel/Box/Close");
    play().Resume();
    seconds(1.2);

    play().GameOver();
    seconds(3.2);
    check("failed");

    open(scene::Gameplay);
    play().StartLevel();
    frames(2);
    play().LevelComplete();
    seconds(3.2);
    check("complete");

    EXPECT_TRUE(faults.empty()) << listed();
}

// The same screens turned and resized while they are up, as a window is dragged or a phone turns.
using ScreenResize = ScreenShapes;

TEST_P(ScreenResize, AScreenLaysItselfOutAgainWhenTheWindowChangesShape) {
    UiSystem& ui = engine.service<UiSystem>();
    const auto reshape = [&](Vec2 screen, ScreenInsets insets, const std::string& moment) {
        ui.setScreenSize(screen);
        ui.setSimulatedInsets(insets);
        frames(1);
        check(moment + " at " + std::to_string(static_cast<int>(screen.x)) + "x" +
              std::to_string(static_cast<int>(screen.y)) + (insets.none() ? "" : " with the notch"));
    };
    const auto turns = [&](const std::string& moment) {
        reshape({1024, 768}, {}, moment);
        reshape({2340, 1080}, kNotch, moment);
        reshape({2340, 1080}, {kNotch.right, kNotch.top, kNotch.left, kNotch.bottom}, moment + ", turned round");
        reshape({3200, 1440}, notchFor({3200, 1440}), moment);
        reshape({1280, 720}, {}, moment);
    };
    open(scene::MainMenu);
    turns("the main menu");
    click("Canvas/Settings");
    turns("the settings panel");

    engine.service<StoreService>().store().setInt(keys::CurrentLevel, 1);
    open(scene::Gameplay);
    play().StartLevel();
    frames(2);
    turns("driving");
    // The mode bar steps under the timer's panel on the tablet and back into the top row after.
    reshape({1024, 768}, {}, "the tablet");
    const UiRect hud = engine.find("ControlsCanvas/Hud")->requireComponent<RectTransform>().screenRect();
    const UiRect bar = engine.find("ControlsCanvas/ControlButtons/SwitchMode")->requireComponent<RectTransform>().screenRect();
    EXPECT_GT(bar.y, hud.y + hud.height) << "under the timer's panel";
    reshape({2340, 1080}, kNotch, "the phone");
    const UiRect top = engine.find("ControlsCanvas/ControlButtons/SwitchMode")->requireComponent<RectTransform>().screenRect();
    EXPECT_LT(top.y, hud.y + hud.height) << "back in the top row";
    play().Pause();
    seconds(1.2);
    turns("paused");
    EXPECT_TRUE(faults.empty()) << listed();
}

INSTANTIATE_TEST_SUITE_P(Window, ScreenResize, ::testing::Values(Shape{{1280, 720}, false}),
                         [](const auto&) { return std::string("1280x720"); });

void PrintTo(const Shape& s, std::ostream* os) {
    *os << s.screen.x << "x" << s.screen.y << (s.notch ? " with a notch" : "");
}

std::vector<Shape> shapes() {
    std::vector<Shape> out;
    // A tablet, the window, three phones, and the ends of the range: the smallest window and 21:9.
    for (Vec2 screen : {Vec2{1024, 768}, Vec2{1280, 720}, Vec2{2340, 1080}, Vec2{2400, 1080}, Vec2{3200, 1440},
                        Vec2{640, 360}, Vec2{2520, 1080}})
        for (bool notch : {false, true}) out.push_back({screen, notch});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapes, ::testing::ValuesIn(shapes()), [](const auto& info) {
    return std::to_string(static_cast<int>(info.param.screen.x)) + "x" + std::to_string(static_cast<int>(info.param.screen.y)) +
           (info.param.notch ? "_notch" : "");
});

}
}
