/*
 * Clicks buttons in a small canvas and checks which calls run, how a locked or pressed button is
 * drawn, and how bindings are copied, searched and reported. Input goes in through ui() at a
 * screen point or straight through click(); results come back through the journal the probes write
 * to, the draw list or the logged errors. The layering of backdrop, panel and button matters
 * twice: it decides what a click could fall through to, and it fixes the draw list positions the
 * colour checks read.
 */
#include "platform/ui/Button.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "support/World.h"

namespace trelm::test {
namespace {

// Half of the 1280 by 720 backdrop. The panel and the play button are centred as well, so all
// three lie under this point.
constexpr Vec2 kButtonCentre{640, 360};

class ButtonTest : public World {
protected:
    // A panel holding a play button bound to Clicked on a probe, over a catch-all backdrop that
    // would record any click falling through.
    void SetUp() override {
        // Every pointer below is set again on each load, which is why a test may call SetUp() a
        // second time to get an unlocked scene.
        load([&](Scene& s) {
            GameObject& root = canvas(s);
            centred(s, root, "Backdrop", {1280, 720}).addComponent<UiProbe>();
            panel = &centred(s, root, "Panel", {600, 400});
            GameObject& b = centred(s, *panel, "Play", {200, 80});
            target = &s.create("Game").addComponent<CallProbe>();
            button = &b.addComponent<Button>();
            button->addBinding(OpBinding::toScript(*target, "Clicked"));
        });
    }
    // These point into the loaded scene. A test that loads another scene must refill the ones it
    // goes on to use.
    GameObject* panel = nullptr;
    CallProbe* target = nullptr;
    Button* button = nullptr;
};

TEST_F(ButtonTest, ClickRunsBindingsThenListenersInOrder) {
    // Added before the second binding yet expected last in the journal, so the order is bindings
    // first, not order of adding. The two "Game:Clicked" entries are the binding from SetUp() and
    // the one added here.
    button->addListener([this] { journal().push_back("listener"); });
    button->addBinding(OpBinding::toScript(*target, "Clicked"));
    EXPECT_EQ(ui().clickAt(kButtonCentre)->name(), "Play");
    EXPECT_EQ(journal(), (std::vector<std::string>{"Game:Clicked", "Game:Clicked", "listener"}));
}

TEST_F(ButtonTest, LockedButtonIgnoresClicksWithoutLettingThemThrough) {
    struct Case {
        const char* what;
        std::function<void()> lock;
    };
    // The lambdas reach button and panel through the fixture, so they use the values current when
    // lock() runs, after the reload, not those from when the table was built.
    const Case cases[] = {
        {"not interactable", [&] { button->setInteractable(false); }},
        {"group above not interactable", [&] { panel->addComponent<CanvasGroup>().setInteractable(false); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Reloads the scene so that the lock from the previous case does not carry over and hide a
        // failure in this one.
        SetUp();
        k.lock();
        EXPECT_FALSE(button->isInteractable());
        // The locked button is still the object hit; had the click passed through, the backdrop
        // would be named here and its probe would have written to the journal.
        EXPECT_EQ(ui().clickAt(kButtonCentre)->name(), "Play");
        EXPECT_FALSE(button->click());
        EXPECT_TRUE(journal().empty()) << journal().front();
    }
    // Unlocking makes the same click work again.
    button->setInteractable(true);
    // The scene is the one from the last case, so it is the group that locks the button. Disabling
    // the group lifts its lock even though its own interactable flag is still false.
    panel->getComponent<CanvasGroup>()->setEnabled(false);
    ui().clickAt(kButtonCentre);
    EXPECT_EQ(journal(), (std::vector<std::string>{"Game:Clicked"}));
}

TEST_F(ButtonTest, TintShowsPressedAndLockedStatesInTheDrawList) {
    const auto playColour = [&] {
        // Builds a new list on every call, so each reading reflects the button's state at that
        // moment.
        std::vector<UiDrawItem> items;
        ui().buildDrawList(items);
        // Backdrop, panel, play: the button's image is drawn third.
        return std::get<UiQuad>(items.at(2).item).color;
    };
    EXPECT_EQ(playColour(), (Color{1, 1, 1, 1}));
    ui().pointerDownAt(kButtonCentre);
    // The plate starts white, so a red channel below 0.9 means that the tint darkened it visibly.
    EXPECT_LT(playColour().r, 0.9f);
    ui().pointerUpAt(kButtonCentre);
    EXPECT_EQ(playColour(), (Color{1, 1, 1, 1}));
    panel->addComponent<CanvasGroup>().setInteractable(false);
    const Color locked = playColour();
    EXPECT_EQ(locked.a, 1.0f) << "a locked button stays solid";
    EXPECT_LT(locked.r, 0.9f);
}

// Relative luminance of an sRGB colour, and the contrast of two, as legibility is judged.
float luminance(Color c) {
    // Undoes the sRGB curve, which is linear near black and a power above that. The weights add up
    // to 1, so white gives 1 and black 0. Alpha is ignored, so a see-through plate is judged as if
    // it were solid.
    const auto lin = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}
float contrast(Color a, Color b) {
    const float la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

TEST_F(ButtonTest, LockedLookIsASolidDarkerGreyUnderAnUnchangedLabelAndUnlockingRestoresTheColour) {
    GameObject& play = button->gameObject();
    Image& plate = *play.getComponent<Image>();
    // A child of the play button is drawn right after it, which puts the label at index 3 of the
    // draw list.
    GameObject& label = engine.activeScene().create("Label", &play);
    label.addComponent<RectTransform>().place({0.5f, 0.5f}, {0, 0}, {200, 80});
    Text& text = label.addComponent<Text>();
    text.setText("Play");
    text.setColor({1, 1, 1, 1});
    // Backdrop, panel, play, its label.
    const auto drawn = [&] {
        std::vector<UiDrawItem> items;
        ui().buildDrawList(items);
        return std::make_pair(std::get<UiQuad>(items.at(2).item).color, std::get<UiText>(items.at(3).item).color);
    };
    const Color plates[] = {{0.15f, 0.45f, 0.85f, 1}, {0.85f, 0.2f, 0.15f, 0.85f}, {0.45f, 0.45f, 0.5f, 1},
                            {0.1f, 0.6f, 0.25f, 1}};
    for (const Color c : plates) {
        SCOPED_TRACE(testing::Message() << "plate " << c.r << "," << c.g << "," << c.b << "," << c.a);
        plate.setColor(c);
        // The previous round ended locked, so unlock first; otherwise normal would hold the locked
        // look.
        button->setInteractable(true);
        const auto [normal, normalLabel] = drawn();
        EXPECT_EQ(normal, c) << "the interactable look is the colour as it is";
        button->setInteractable(false);
        const auto [locked, lockedLabel] = drawn();
        EXPECT_EQ(locked.a, c.a) << "no more see-through than the plate itself";
        EXPECT_NEAR(locked.r, locked.g, 1e-5f);
        EXPECT_NEAR(locked.g, locked.b, 1e-5f);
        // For the blue plate this is 0.299 * 0.15 + 0.587 * 0.45 + 0.114 * 0.85, about 0.406, so
        // its locked grey must lie between about 0.203 and 0.406.
        const float grey = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
        EXPECT_LT(locked.r, grey) << "darker than the plate's own brightness";
        EXPECT_GT(locked.r, grey * 0.5f) << "still a plate, not a hole";
        EXPECT_EQ(lockedLabel, normalLabel);
        // The smaller number is the bound. White on the blue plate has a contrast of about 4.6, so
        // 4.5 is asked for; on the green plate it is only about 3.7, so the locked look must
        // merely be no worse than that.
        EXPECT_GE(contrast(lockedLabel, locked), std::min(4.5f, contrast(normalLabel, normal)))
            << "the label reads at least as well as it did, or well enough";
    }
    // The loop leaves the button locked on the last plate. Getting exactly that colour back shows
    // that locking does not overwrite the colour set on the image.
    button->setInteractable(true);
    EXPECT_EQ(drawn().first, plates[3]);
}

TEST_F(ButtonTest, BindingsToObjectsAndTheirProblemsAreLoggedByName) {
    GameObject& game = target->gameObject();
    button->clearBindings();
    button->addBinding(OpBinding::toObject(game, "Clicked"));
    button->addBinding(OpBinding::toObject(game, "Missing"));
    button->addBinding(OpBinding::toScript(*target, "Nope"));
    // Placed last on purpose: the panel ends up inactive only if the two failing bindings before
    // it did not stop the run.
    button->addBinding(OpBinding::toObject(*panel, "SetActive", false));
    ui().clickAt(kButtonCentre);
    EXPECT_EQ(journal(), (std::vector<std::string>{"Game:Clicked"}));
    EXPECT_EQ(errorsAbout({"'Game'", "'Missing'"}), 1u);
    EXPECT_EQ(errorsAbout({"CallProbe", "'Game'", "'Nope'"}), 1u);
    EXPECT_FALSE(panel->activeSelf());

    // A target that was destroyed is reported, not dereferenced.
    panel->setActive(true);
    button->clearBindings();
    button->addBinding(OpBinding::toScript(*target, "Clicked"));
    button->addBinding(OpBinding::toObject(game, "Clicked"));
    engine.destroy(game);
    // A frame passes so that the destruction has taken effect before the click. Both kinds of
    // binding then lose their target, hence two errors, which name the button by its path.
    frames(1);
    button->click();
    EXPECT_EQ(errorsAbout({"'Canvas/Panel/Play'", "'Clicked'", "missing"}), 2u);
}

TEST_F(ButtonTest, CloneBindsToTheCopiedTargetAndDropsCodeListeners) {
    GameObject& prefab = centred(engine.activeScene(), *panel, "Row", {100, 40});
    auto& own = prefab.addComponent<CallProbe>();
    auto& b = prefab.addComponent<Button>();
    b.addBinding(OpBinding::toScript(own, "Clicked"));
    b.addBinding(OpBinding::toObject(prefab, "Clicked"));
    b.addListener([this] { journal().push_back("listener"); });
    GameObject& copy = engine.instantiate(prefab, panel);
    // Clicked directly, because the copy shares the centre of the panel with other buttons.
    // Bindings still aimed at the original would write "Row:Clicked", and a copied listener would
    // add a third entry.
    copy.getComponent<Button>()->click();
    EXPECT_EQ(journal(), (std::vector<std::string>{"Row(Clone):Clicked", "Row(Clone):Clicked"}));
}

TEST_F(ButtonTest, FindButtonPrefersAUsableOneAndMatchesTheArgument) {
    GameObject* hidden = nullptr;
    Button* choose2 = nullptr;
    load([&](Scene& s) {
        GameObject& root = canvas(s);
        target = &s.create("Game").addComponent<CallProbe>();
        hidden = &centred(s, root, "Hidden", {100, 100});
        // Invisible but still active, and created before "Shown", so a search that took the first
        // match would return this one.
        hidden->addComponent<CanvasGroup>().setAlpha(0);
        auto& h = hidden->addComponent<Button>();
        h.addBinding(OpBinding::toScript(*target, "Clicked"));
        auto& shown = centred(s, root, "Shown", {100, 100}).addComponent<Button>();
        shown.addBinding(OpBinding::toScript(*target, "Clicked"));
        for (int i = 1; i <= 3; ++i) {
            auto& c = centred(s, root, ("Level" + std::to_string(i)).c_str(), {50, 50}).addComponent<Button>();
            c.addBinding(OpBinding::toScript(*target, "Choose", i));
            if (i == 2) choose2 = &c;
        }
    });
    EXPECT_EQ(ui().findButton("Clicked")->name(), "Shown");
    // The argument is compared by value across number types, so 2.0f finds the button bound with
    // the int 2, while 9 finds none. Leaving the argument out accepts any, and Level1 is the first
    // of the three.
    const Arg two = 2, twoAsFloat = 2.0f, nine = 9;
    EXPECT_EQ(ui().findButton("Choose", &two), choose2);
    EXPECT_EQ(ui().findButton("Choose", &twoAsFloat), choose2);
    EXPECT_EQ(ui().findButton("Choose", &nine), nullptr);
    EXPECT_EQ(ui().findButton("Choose")->name(), "Level1");
    engine.find("Canvas/Shown")->setActive(false);
    // Only the faded one is left: still reported, so a driver can say why it cannot be clicked.
    EXPECT_EQ(ui().findButton("Clicked")->name(), "Hidden");
    // An inactive button is not reported even as a last resort, unlike one that is only faded out.
    hidden->setActive(false);
    EXPECT_EQ(ui().findButton("Clicked"), nullptr);
}

}
}
