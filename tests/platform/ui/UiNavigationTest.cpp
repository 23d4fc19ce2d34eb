#include "platform/ui/UiNavigation.h"

#include "platform/input/Gamepad.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Slider.h"
#include "support/World.h"

namespace trelm::test {
namespace {

// A 3 x 2 grid of 100 x 50 buttons, 200 apart across and 100 down, then one wide button below
// the middle column:
//   0 1 2
//   3 4 5
//     6
std::vector<UiRect> grid() {
    std::vector<UiRect> r;
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col) r.push_back({float(100 + 200 * col), float(100 + 100 * row), 100, 50});
    r.push_back({250, 300, 200, 50});
    return r;
}

TEST(NextInDirection, MovesToTheNearestInLineAndWrapsToTheFarSideOfTheRowOrColumn) {
    using enum NavDirection;
    struct Case {
        std::size_t from;
        NavDirection d;
        std::size_t to;
    };
    const Case cases[] = {
        {0, Right, 1}, {1, Right, 2}, {0, Down, 3}, {4, Up, 1}, {5, Left, 4},
        // Below the middle row only the wide button: from any column, it is what Down reaches.
        {4, Down, 6}, {3, Down, 6}, {5, Down, 6}, {6, Up, 4},
        // Wraps: along the row, down the column, and from the wide button back to the top.
        {2, Right, 0}, {3, Left, 5}, {0, Up, 3}, {6, Down, 1}, {2, Up, 5},
        // Sideways from the wide button: the nearest button that way, up a row.
        {6, Right, 5}, {6, Left, 3},
        // A button far down the other side is not to the left: within 45 degrees only.
        {2, Left, 1}, {5, Up, 2},
    };
    const auto rects = grid();
    for (const Case& c : cases)
        EXPECT_EQ(nextInDirection(rects, c.from, c.d), c.to) << "from " << c.from << " dir " << int(c.d);
}

TEST(NextInDirection, AButtonMostlyBelowIsNotReachedSideways) {
    // A tall arrow at the right edge, a wide button low on the right and one level with the arrow
    // far left: Left from the arrow goes across, not down to the near low one.
    const std::vector<UiRect> shop{{1144, 265, 96, 110}, {940, 584, 300, 96}, {40, 265, 96, 110}};
    EXPECT_EQ(nextInDirection(shop, 0, NavDirection::Left), 2u);
    EXPECT_EQ(nextInDirection(shop, 0, NavDirection::Down), 1u);
    EXPECT_EQ(nextInDirection(shop, 1, NavDirection::Up), 0u);
}

TEST(NextInDirection, AWiderButtonOverlappingTheColumnIsAboveNotAhead) {
    // A toggle over a row of three, a little wider than the first of them: Right from the first
    // goes along the row, not up to the toggle whose centre is barely to the right.
    const std::vector<UiRect> rows{{610, 0, 150, 48}, {610, 62, 112, 48}, {732, 62, 112, 48}, {854, 62, 112, 48}};
    EXPECT_EQ(nextInDirection(rows, 1, NavDirection::Right), 2u);
    EXPECT_EQ(nextInDirection(rows, 2, NavDirection::Left), 1u);
    EXPECT_EQ(nextInDirection(rows, 1, NavDirection::Up), 0u);
    EXPECT_EQ(nextInDirection(rows, 3, NavDirection::Right), 1u);  // the row wraps, past the toggle
}

TEST(NextInDirection, ALoneButtonOrABadStartStaysPut) {
    const std::vector<UiRect> one{{0, 0, 10, 10}};
    EXPECT_EQ(nextInDirection(one, 0, NavDirection::Down), 0u);
    EXPECT_EQ(nextInDirection({}, 0, NavDirection::Up), 0u);
    EXPECT_EQ(nextInDirection(grid(), 9, NavDirection::Up), 9u);
}

// A menu canvas with three buttons in a column (Play, Shop, Quit), a locked one beside Shop, and a
// dialog panel, hidden, with Yes and No; Quit opens the dialog, No closes it.
class Navigation : public World {
protected:
    void SetUp() override {
        load([&](Scene& s) {
            root = &canvas(s);
            menu = &root->addComponent<FocusScope>();
            target = &s.create("Game").addComponent<CallProbe>();
            play = &button(s, *root, "Play", {0, 100});
            shop = &button(s, *root, "Shop", {0, 0});
            quit = &button(s, *root, "Quit", {0, -100});
            locked = &button(s, *root, "Locked", {300, 0});
            locked->setInteractable(false);
            dialog = &centred(s, *root, "Dialog", {600, 300});
            yes = &button(s, *dialog, "Yes", {-150, 0});
            no = &button(s, *dialog, "No", {150, 0});
            auto& scope = dialog->addComponent<FocusScope>();
            scope.cancel = no;
            scope.firstSelected = no;
            quit->addBinding(OpBinding::toObject(*dialog, "SetActive", true));
            no->addBinding(OpBinding::toObject(*dialog, "SetActive", false));
            menu->cancel = quit;
            dialog->setActive(false);
        });
        frames(1);
    }
    Button& button(Scene& s, GameObject& parent, const char* name, Vec2 at) {
        auto& b = box(s, parent, name, {0.5f, 0.5f}, at, {200, 60}).addComponent<Button>();
        b.addBinding(OpBinding::toScript(*target, "Clicked"));
        return b;
    }
    // One press and release of a key: down on the next frame, up on the one after.
    void key(const char* name) {
        input().setKey(name, true);
        input().setKey(name, false);
        frames(2);
    }
    std::string focused() { return navigation().focused() ? navigation().focused()->name() : "none"; }
    UiNavigation& navigation() { return ui().navigation(); }

    GameObject *root = nullptr, *dialog = nullptr;
    FocusScope* menu = nullptr;
    CallProbe* target = nullptr;
    Button *play = nullptr, *shop = nullptr, *quit = nullptr, *locked = nullptr, *yes = nullptr, *no = nullptr;
};

TEST_F(Navigation, ArrowsMoveAmongUsableButtonsAndEnterOrSpacePressesTheFocusedOne) {
    EXPECT_EQ(focused(), "Play");  // the first in reading order
    key("down");
    EXPECT_EQ(focused(), "Shop");
    key("right");  // the locked button is passed over: nothing else lies right, so the row wraps onto itself
    EXPECT_EQ(focused(), "Shop");
    key("down");
    key("down");
    EXPECT_EQ(focused(), "Play");  // the column wraps
    key("return");
    key("space");
    EXPECT_EQ(journal(), (std::vector<std::string>{"Game:Clicked", "Game:Clicked"}));
    // A button that goes away takes the focus with it to the first usable one.
    key("down");
    EXPECT_EQ(focused(), "Shop");
    shop->gameObject().setActive(false);
    frames(1);
    EXPECT_EQ(focused(), "Play");
}

TEST_F(Navigation, TheTopmostScopeKeepsTheFocusAndEscapePressesItsCancel) {
    key("up");
    EXPECT_EQ(focused(), "Quit");
    key("return");  // opens the dialog
    ASSERT_TRUE(dialog->activeInHierarchy());
    frames(1);
    EXPECT_EQ(navigation().scope(), dialog->getComponent<FocusScope>());
    EXPECT_EQ(focused(), "No");  // its chosen first button
    key("left");
    EXPECT_EQ(focused(), "Yes");
    key("down");  // nothing below in the dialog: the menu behind is out of reach
    EXPECT_EQ(focused(), "Yes");
    key("escape");  // No closes it
    EXPECT_FALSE(dialog->activeInHierarchy());
    frames(1);
    EXPECT_EQ(focused(), "Quit");  // back where the player left the menu
    // Escape on the menu presses its cancel, which opens the dialog again.
    key("escape");
    EXPECT_TRUE(dialog->activeInHierarchy());
}

TEST_F(Navigation, APanelGrowingInFromNothingStillOpensOnItsChosenButton) {
    // On its first frame the dialog has no size, so nothing in it can be focused yet; once it
    // has, the focus goes to its chosen first button rather than the first in reading order.
    dialog->transform().setLocalScale(Vec3(0.0f));
    quit->click();
    frames(1);
    EXPECT_EQ(navigation().scope(), dialog->getComponent<FocusScope>());
    EXPECT_EQ(focused(), "none");
    dialog->transform().setLocalScale(Vec3(0.3f));
    frames(1);
    EXPECT_EQ(focused(), "No");
}

TEST_F(Navigation, APanelOverPlayTakesNoKeyPressAndShowsNoFrameForItsGuardAndNeverTakesSpace) {
    // The dialog opens as a panel over play would: growing in from nothing, a while after it is
    // switched on, with a guard and space kept for the guns.
    auto& scope = dialog->requireComponent<FocusScope>();
    scope.pressGuardSeconds = 0.4f;
    scope.spacePresses = false;
    dialog->transform().setLocalScale(Vec3(0.0f));
    quit->click();
    journal().clear();
    frames(60);  // a second at no size: the guard has not started
    dialog->transform().setLocalScale(Vec3(0.5f));
    frames(1);
    ASSERT_EQ(focused(), "No");
    const auto frameDrawn = [&] {
        std::vector<UiDrawItem> frame;
        navigation().appendHighlight(frame);
        return !frame.empty();
    };
    EXPECT_FALSE(frameDrawn()) << "the frame waits with the keys";
    // Held or hit late, Enter and the gamepad's A press nothing yet.
    key("return");
    key("gamepad a");
    frames(15);  // 0.3 s in
    key("return");
    EXPECT_EQ(journal(), std::vector<std::string>{});
    EXPECT_TRUE(dialog->activeInHierarchy());
    frames(6);  // past 0.4 s
    EXPECT_TRUE(frameDrawn());
    key("space");
    EXPECT_TRUE(dialog->activeInHierarchy()) << "space is a fire key over play";
    key("return");
    EXPECT_FALSE(dialog->activeInHierarchy()) << "Enter presses No once the guard is over";
}

TEST_F(Navigation, TheGamepadArrivesAsTheKeysThroughTheKeyMap) {
    const auto pad = [&](const char* control) {
        input().setKey(control, true);
        frames(1);
        input().setKey(control, false);
        frames(1);
    };
    pad(Gamepad::kDpadUp);
    EXPECT_EQ(focused(), "Quit");
    pad(Gamepad::kA);
    EXPECT_TRUE(dialog->activeInHierarchy());
    frames(1);
    pad(Gamepad::kStart);
    EXPECT_FALSE(dialog->activeInHierarchy());
}

TEST_F(Navigation, TheMouseMovingOverAButtonFocusesIt) {
    input().setPointerPosition({10, 10});
    frames(1);
    const UiRect r = ui().screenRect(*quit->gameObject().getComponent<RectTransform>());
    input().setPointerPosition({r.x + 5, r.y + 5});
    frames(1);
    EXPECT_EQ(focused(), "Quit");
    // Over the locked button the focus stays where it was.
    const UiRect l = ui().screenRect(*locked->gameObject().getComponent<RectTransform>());
    input().setPointerPosition({l.x + 5, l.y + 5});
    frames(1);
    EXPECT_EQ(focused(), "Quit");
}

TEST_F(Navigation, TheFocusFrameSurroundsTheButtonAtEverySizeAndOnlyWhereAScopeIs) {
    const auto frameAround = [&]() -> std::optional<UiRect> {
        std::vector<UiDrawItem> items;
        ui().buildDrawList(items);
        // The frame is the last four quads: its top bar spans the whole frame.
        if (items.size() < 4) return std::nullopt;
        const auto* top = std::get_if<UiQuad>(&items[items.size() - 4].item);
        return top ? std::optional<UiRect>(top->rect) : std::nullopt;
    };
    for (const Vec2 screen : {Vec2{1280, 720}, Vec2{640, 360}}) {
        SCOPED_TRACE(screen.x);
        root->getComponent<Canvas>()->setScreenSize(screen);
        const UiRect button = ui().screenRect(*play->gameObject().getComponent<RectTransform>());
        const auto f = frameAround();
        ASSERT_TRUE(f);
        EXPECT_LT(f->x, button.x);
        EXPECT_GT(f->x + f->width, button.x + button.width);
        EXPECT_LT(f->y, button.y);
        EXPECT_LE(button.x - f->x, 7 * screen.x / 1280 + 1);  // close around it at this size
    }
    // Without a scope nothing has the focus and the keys press nothing.
    const std::size_t before = [&] {
        std::vector<UiDrawItem> items;
        ui().buildDrawList(items);
        return items.size();
    }();
    menu->setEnabled(false);
    frames(1);
    key("return");
    EXPECT_EQ(focused(), "none");
    EXPECT_TRUE(journal().empty());
    std::vector<UiDrawItem> items;
    ui().buildDrawList(items);
    EXPECT_EQ(items.size(), before - 4);
}

TEST_F(Navigation, ASwitchBindingHidesOnePanelAndShowsTheOtherAndSurvivesAClone) {
    GameObject& other = centred(engine.activeScene(), *root, "Other", {300, 300});
    other.setActive(false);
    shop->clearBindings();
    shop->addBinding(OpBinding::switchPanels(other, *dialog));
    dialog->setActive(true);
    shop->click();
    EXPECT_FALSE(dialog->activeSelf());
    EXPECT_TRUE(other.activeSelf());

    // A copy of a panel with its own switch points at the copied panels.
    GameObject& page = centred(engine.activeScene(), *root, "Page", {400, 400});
    GameObject& a = centred(engine.activeScene(), page, "A", {10, 10});
    GameObject& b = centred(engine.activeScene(), page, "B", {10, 10});
    auto& flip = centred(engine.activeScene(), page, "Flip", {10, 10}).addComponent<Button>();
    flip.addBinding(OpBinding::switchPanels(b, a));
    b.setActive(false);
    GameObject& copy = engine.instantiate(page, root);
    copy.requireChild("Flip").getComponent<Button>()->click();
    EXPECT_FALSE(copy.requireChild("A").activeSelf());
    EXPECT_TRUE(copy.requireChild("B").activeSelf());
    EXPECT_TRUE(a.activeSelf());

    // A switch whose hidden panel is gone says so and shows nothing.
    engine.destroy(copy.requireChild("A"));
    frames(1);
    copy.requireChild("B").setActive(false);
    copy.requireChild("Flip").getComponent<Button>()->click();
    EXPECT_FALSE(copy.requireChild("B").activeSelf());
    EXPECT_EQ(errorsAbout({"'SwitchPanel'", "missing"}), 1u);
}

// A settings panel: a volume slider on top, a toggle under it, and a vertical zoom slider to the
// toggle's right.
class SliderNavigation : public World {
protected:
    void SetUp() override {
        load([&](Scene& s) {
            GameObject& root = canvas(s);
            root.addComponent<FocusScope>();
            target = &s.create("Game").addComponent<CallProbe>();
            volume = &box(s, root, "Volume", {0.5f, 0.5f}, {0, 100}, {300, 30}).addComponent<Slider>();
            volume->setKeyStep(0.1f);
            volume->setValue(0.5f);
            music = &box(s, root, "Music", {0.5f, 0.5f}, {0, 0}, {200, 60}).addComponent<Button>();
            music->addBinding(OpBinding::toScript(*target, "Clicked"));
            zoom = &box(s, root, "Zoom", {0.5f, 0.5f}, {300, 0}, {30, 80}).addComponent<Slider>();
            zoom->setDirection(SliderDirection::BottomToTop);
            zoom->setMaxValue(10);
        });
        frames(1);
    }
    void key(const char* name) {
        input().setKey(name, true);
        input().setKey(name, false);
        frames(2);
    }
    std::string focused() {
        Selectable* f = ui().navigation().focused();
        return f ? f->gameObject().name() : "none";
    }

    CallProbe* target = nullptr;
    Slider *volume = nullptr, *zoom = nullptr;
    Button* music = nullptr;
};

TEST_F(SliderNavigation, TheArrowsAlongAFocusedSliderMoveItsValueAndAcrossItMoveTheFocus) {
    EXPECT_EQ(focused(), "Volume");
    key("right");
    EXPECT_FLOAT_EQ(volume->value(), 0.6f);
    key("left");
    key("left");
    EXPECT_FLOAT_EQ(volume->value(), 0.4f);
    EXPECT_EQ(focused(), "Volume");
    key("return");  // a slider has nothing to press
    EXPECT_TRUE(journal().empty());
    key("down");
    EXPECT_EQ(focused(), "Music");
    key("right");
    EXPECT_EQ(focused(), "Zoom");
    // Up and down run along the vertical one; left leaves it.
    key("up");
    key("up");
    key("down");
    EXPECT_FLOAT_EQ(zoom->value(), 1.0f);
    key("left");
    EXPECT_EQ(focused(), "Music");
    key("return");
    EXPECT_EQ(journal(), (std::vector<std::string>{"Game:Clicked"}));
    // A locked slider is passed over, and the mouse over a slider focuses it.
    zoom->setInteractable(false);
    key("right");
    EXPECT_EQ(focused(), "Music");
    input().setPointerPosition({10, 10});
    frames(1);
    const UiRect r = ui().screenRect(*volume->gameObject().getComponent<RectTransform>());
    input().setPointerPosition({r.x + 5, r.y + 5});
    frames(1);
    EXPECT_EQ(focused(), "Volume");
}

}
}
