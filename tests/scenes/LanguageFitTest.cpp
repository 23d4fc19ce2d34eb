// Every screen of the game in every language: each text fits the box it is drawn in, at the
// window's default size and at half of it, and the UI font has a glyph for every letter of every
// catalogue. Panels that pop in are measured at their full size, as the player reads them.
#include <gtest/gtest.h>

#include "support/GameData.h"

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TypeInfo.h"
#include "platform/i18n/Translator.h"
#include "platform/render/Font.h"
#include "platform/render/TextLayout.h"
#include "platform/render/Utf8.h"
#include "platform/services/Ads.h"
#include "platform/services/HouseAdView.h"
#include "platform/services/HouseAds.h"
#include "platform/store/StoreService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiSystem.h"
#include "gameplay/TextReading.h"
#include "scenes/BuildList.h"
#include "scenes/StoredSettings.h"
#include "state/StoredKeys.h"

namespace trelm {
namespace {

// Half a pixel either way is rounding, not a text running out of its box.
constexpr float kSlackPx = 0.5f;

struct Fit {
    std::string language;
    Vec2 screen;
};

class LanguageFit : public ::testing::TestWithParam<Fit> {
protected:
    LanguageFit() {
        engine.log().setEcho(false);
        Translator& tr = engine.service<Translator>();
        tr.setFolder(TRELM_LOCALE_DIR);
        test::useSourceContent(engine);
    engine.setBuildList(withStoredSettings(buildList()));
        // The house ads are drawn as a window has them, so their texts are measured too.
        auto ads = std::make_unique<HouseAds>(engine, HouseAds::Drawing::On);
        houseAds = ads.get();
        engine.service<Ads>().setProvider(std::move(ads));
        engine.service<UiSystem>().setScreenSize(GetParam().screen);
        SettingsStore& store = engine.service<StoreService>().store();
        store.setInt(keys::Consent, keys::ConsentAccepted);
        store.setInt(keys::LevelLock, 12);
        const auto all = languages::all();
        for (std::size_t i = 0; i < all.size(); ++i)
            if (all[i].code == GetParam().language) store.setInt(keys::Language, static_cast<int>(i) + 1);
    }

    // Loads `scene`, lets its scripts fill their texts, opens the named panels and measures.
    void check(int scene, std::initializer_list<const char*> panels = {}) {
        engine.loadSceneNow(scene);
        for (int i = 0; i < 3; ++i) engine.runFrame(1.0 / 60.0);
        ASSERT_EQ(engine.service<Translator>().language(), GetParam().language) << "the stored choice applies";
        for (const char* path : panels) {
            Ref<GameObject> p = engine.find(path);
            ASSERT_TRUE(p) << path;
            p->setActive(true);
        }
        engine.runFrame(1.0 / 60.0);
        // A panel waiting to pop in is at scale 0; the player reads it at full size.
        engine.forEachObject([](GameObject& o) {
            const Vec3 s = o.transform().localScale();
            if (s.x == 0 || s.y == 0) o.transform().setLocalScale(Vec3(1.0f));
        });
        measureAll();
    }

    void measureAll() {
        const Font* font = Font::ui();
        ASSERT_NE(font, nullptr) << Font::uiError();
        engine.forEachObject([&](GameObject& o) {
            for (Text* t : o.getComponents<Text>()) measure(*font, o, *t);
        });
    }

    // Every promotion in the top-left banner, the box and the full-screen card.
    void checkAds() {
        HouseAdView* view = houseAds->view();
        ASSERT_NE(view, nullptr);
        for (const HousePromo& p : housePromos()) {
            view->showBanner(BannerSlot::TopLeft, 0, p);
            view->showBanner(BannerSlot::Box, 0, p);
            view->showCard(p);
            measureAll();
        }
        view->hideCard();
    }

    void measure(const Font& font, GameObject& o, const Text& t) {
        UiNode node;
        if (!UiLayout::locate(o, node)) return;
        const std::string shown = t.shown();
        const float size = t.fontSize() * std::abs(node.scale.y);
        if (shown.empty() || size <= 0) return;
        const UiRect box = node.rect();
        // A wrapped text may break only at spaces: a word wider than the box still runs out.
        const std::vector<std::string> lines = TextLayout::lines(font, shown, size, t.wrap() ? box.width : 0.0f);
        float widest = 0;
        for (const std::string& line : lines) widest = std::max(widest, font.measure(line, size));
        // Lines after the first take a line's height; the last needs its em, the room capitals
        // and accents take (the line gap below it is free to overhang).
        const float tall = font.lineHeight(size) * static_cast<float>(lines.size() - 1) + size;
        if (widest > box.width + kSlackPx || tall > box.height + kSlackPx) {
            std::ostringstream s;
            s << o.path() << " \"" << shown << "\" needs " << widest << "x" << tall << " px, has " << box.width << "x"
              << box.height;
            overflows.push_back(s.str());
        }
    }

    Engine engine;
    HouseAds* houseAds = nullptr;
    std::vector<std::string> overflows;
};

TEST_P(LanguageFit, EveryTextFitsItsBoxOnEveryScreen) {
    engine.service<StoreService>().store().setInt(keys::Consent, 0);
    check(scene::Start);  // the first run's question
    engine.service<StoreService>().store().setInt(keys::Consent, keys::ConsentAccepted);
    check(scene::MainMenu, {"Canvas/SettingsPanel", "Canvas/DailyRewardPanel", "Canvas/ExitPanel"});
    checkAds();
    check(scene::VehicleSelection, {"Canvas/BuyDlg", "GarageCanvas"});
    check(scene::LevelSelection);
    engine.service<StoreService>().store().setInt(keys::CurrentLevel, 12);
    check(scene::Gameplay, {"PanelsCanvas/PausePanel", "PanelsCanvas/GameOverPanel", "PanelsCanvas/LevelCompletePanel"});
    // Each briefing as it stands once typed out in full.
    Ref<GameObject> briefing = engine.find("PanelsCanvas/StoryPanel/Box/Briefing");
    ASSERT_TRUE(briefing);
    TextReading& reading = briefing->requireComponent<TextReading>();
    Text& typed = briefing->requireComponent<Text>();
    reading.setEnabled(false);  // its routine would type over the ones set here
    // Read through the declared field, as a scenario would.
    const FieldInfo* texts = reading.typeInfo().findField("text");
    ASSERT_NE(texts, nullptr);
    ASSERT_EQ(texts->size(reading), test::sourceContent()->levels.size()) << "one briefing a level";
    for (std::size_t i = 0; i < texts->size(reading); ++i) {
        typed.setText(std::string(engine.service<Translator>().text(std::get<std::string>(texts->at(reading, i)))));
        measureAll();
    }
    std::string listed;
    for (const std::string& o : overflows) listed += "\n  " + o;
    EXPECT_TRUE(overflows.empty()) << GetParam().language << ", texts running out of their boxes:" << listed;
}

std::vector<Fit> fits() {
    std::vector<Fit> out;
    for (const Language& l : languages::all())
        for (Vec2 screen : {Vec2{1280, 720}, Vec2{640, 360}}) out.push_back({std::string(l.code), screen});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageFit, ::testing::ValuesIn(fits()), [](const auto& info) {
    return info.param.language + "_" + std::to_string(static_cast<int>(info.param.screen.x)) + "x" +
           std::to_string(static_cast<int>(info.param.screen.y));
});

TEST(LanguageChoice, TheSettingsPanelSwitchesEveryTextAtOnceAndStoresTheChoice) {
    Engine engine;
    engine.log().setEcho(false);
    engine.service<Translator>().setFolder(TRELM_LOCALE_DIR);
    test::useSourceContent(engine);
    engine.setBuildList(withStoredSettings(buildList()));
    SettingsStore& store = engine.service<StoreService>().store();
    store.setInt(keys::Consent, keys::ConsentAccepted);
    engine.loadSceneNow(scene::MainMenu);
    engine.runFrame(1.0 / 60.0);
    const auto drawn = [&] {
        std::vector<UiDrawItem> items;
        engine.service<UiSystem>().buildDrawList(items);
        std::vector<std::string> texts;
        for (const UiDrawItem& i : items)
            if (const auto* t = std::get_if<UiText>(&i.item)) texts.push_back(t->text);
        return texts;
    };
    const auto shows = [&](const std::string& text) {
        const std::vector<std::string> texts = drawn();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    };
    ASSERT_TRUE(shows("PLAY"));
    engine.find("Canvas/SettingsPanel")->setActive(true);
    engine.runFrame(1.0 / 60.0);
    Button& language = engine.find("Canvas/SettingsPanel/Box/Language")->requireComponent<Button>();
    Text& label = engine.find("Canvas/SettingsPanel/Box/Language/Label")->requireComponent<Text>();
    EXPECT_EQ(label.text(), "System");
    // The system's, English, then German: the menu behind the panel speaks it on the next frame.
    ASSERT_TRUE(language.click());
    ASSERT_TRUE(language.click());
    EXPECT_EQ(store.getInt(keys::Language), 2);
    EXPECT_EQ(label.text(), "Deutsch");
    EXPECT_TRUE(shows("SPIELEN"));
    EXPECT_TRUE(shows("Sprache"));
    EXPECT_FALSE(shows("PLAY"));
    EXPECT_EQ(engine.find("Canvas/Play/Label")->requireComponent<Text>().text(), "PLAY") << "the element keeps its English";
    // Round the whole list and back to the system's language.
    for (std::size_t i = 2; i < languages::all().size(); ++i) ASSERT_TRUE(language.click());
    EXPECT_EQ(engine.service<Translator>().language(), "tr");
    EXPECT_TRUE(shows("OYNA"));
    ASSERT_TRUE(language.click());
    EXPECT_EQ(store.getInt(keys::Language), 0);
    EXPECT_TRUE(shows("PLAY"));
    // A later scene starts in the stored language.
    store.setInt(keys::Language, 6);
    engine.loadSceneNow(scene::LevelSelection);
    engine.runFrame(1.0 / 60.0);
    EXPECT_TRUE(shows("Выбери миссию"));
}

TEST(LanguageGlyphs, TheUiFontDrawsEveryLetterOfEveryCatalogue) {
    const Font* font = Font::ui();
    ASSERT_NE(font, nullptr) << Font::uiError();
    Translator tr;
    tr.setFolder(TRELM_LOCALE_DIR);
    for (const Language& l : languages::all()) {
        if (l.code == "en") continue;
        std::string error;
        const Catalogue* c = tr.catalogue(l.code, error);
        ASSERT_NE(c, nullptr) << error;
        EXPECT_GT(c->size(), 100u) << l.code;
        std::vector<std::string> texts = c->translations();
        texts.emplace_back(l.native);  // the settings panel shows each name in itself
        for (const std::string& text : texts)
            for (char32_t cp : Utf8::decode(text))
                EXPECT_TRUE(cp == U'\n' || font->covers(cp))
                    << l.code << ": no glyph for U+" << std::hex << static_cast<unsigned>(cp) << " in \"" << text << "\"";
    }
}

}
}
