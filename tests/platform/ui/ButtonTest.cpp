#include "platform/ui/Button.h"

#include "platform/ui/CanvasGroup.h"
#include "support/World.h"

namespace trelm::test {
namespace {

constexpr Vec2 kCentre{640, 360};

class ButtonTest : public World {
protected:
    // A panel holding a play button bound to Clicked on a probe, over a catch-all backdrop that
    // would record any click falling through.
    void SetUp() override {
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
    GameObject* panel = nullptr;
    CallProbe* target = nullptr;
    Button* button = nullptr;
};

TEST_F(ButtonTest, ClickRunsBindingsThenListenersInOrder) {
    button->addListener([this] { journal().push_back("listener"); });
    button->addBinding(OpBinding::toScript(*target, "Clicked"));
    EXPECT_EQ(ui().clickAt(kCentre)->name(), "Play");
    EXPECT_EQ(journal(), (std::vector<std::string>{"Game:Clicked", "Game:Clicked", "listener"}));
}

TEST_F(ButtonTest, LockedButtonIgnoresClicksWithoutLettingThemThrough) {
    struct Case {
        const char* what;
        std::function<void()> lock;
    };
    const Case cases[] = {
        {"not interactable", [&] { button->setInteractable(false); }},
        {"group above not interactable", [&] { panel->addComponent<CanvasGroup>().setInteractable(false); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SetUp();
        k.lock();
        EXPECT_FALSE(button->isInteractable());
        EXPECT_EQ(ui().clickAt(kCentre)->name(), "Play");
        EXPECT_FALSE(button->click());
        EXPECT_TRUE(journal().empty()) << journal().front();
    }
    // Unlocking makes the same click work again.
    button->setInteractable(true);
    panel->getComponent<CanvasGroup>()->setEnabled(false);
    ui().clickAt(kCentre);
    EXPECT_EQ(journal(), (std::vector<std::string>{"Game:Clicked"}));
}

TEST_F(ButtonTest, TintShowsPressedAndLockedStatesInTheDrawList) {
    const auto playColour = [&] {
        std::vector<UiDrawItem> items;
        ui().buildDrawList(items);
        // Backdrop, panel, play: the button's image is drawn third.
        return std::get<UiQuad>(items.at(2).item).color;
    };
    EXPECT_EQ(playColour(), (Color{1, 1, 1, 1}));
    ui().pointerDownAt(kCentre);
    EXPECT_LT(playColour().r, 0.9f);
    ui().pointerUpAt(kCentre);
    EXPECT_EQ(playColour(), (Color{1, 1, 1, 1}));
    panel->addComponent<CanvasGroup>().setInteractable(false);
    EXPECT_LT(playColour().a, 0.9f);
}

TEST_F(ButtonTest, BindingsToObjectsAndTheirProblemsAreLoggedByName) {
    GameObject& game = target->gameObject();
    button->clearBindings();
    button->addBinding(OpBinding::toObject(game, "Clicked"));
    button->addBinding(OpBinding::toObject(game, "Missing"));
    button->addBinding(OpBinding::toScript(*target, "Nope"));
    button->addBinding(OpBinding::toObject(*panel, "SetActive", false));
    ui().clickAt(kCentre);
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
    const Arg two = 2, twoAsFloat = 2.0f, nine = 9;
    EXPECT_EQ(ui().findButton("Choose", &two), choose2);
    EXPECT_EQ(ui().findButton("Choose", &twoAsFloat), choose2);
    EXPECT_EQ(ui().findButton("Choose", &nine), nullptr);
    EXPECT_EQ(ui().findButton("Choose")->name(), "Level1");
    engine.find("Canvas/Shown")->setActive(false);
    // Only the faded one is left: still reported, so a driver can say why it cannot be clicked.
    EXPECT_EQ(ui().findButton("Clicked")->name(), "Hidden");
    hidden->setActive(false);
    EXPECT_EQ(ui().findButton("Clicked"), nullptr);
}

}
}
