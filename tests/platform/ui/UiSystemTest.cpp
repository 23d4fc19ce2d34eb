/*
 * Checks which UI element lies under a point and which object receives the pointer events that
 * follow. The tests build a small canvas through load, then either ask ui() directly (hitTest,
 * clickAt, pointerDownAt, dragAt, pointerUpAt) or feed raw mouse and touch input and run frames so
 * that it is delivered. UiProbe components write "name:event" entries to the journal, and
 * comparing the whole journal shows the order of events as well as that no other probe was called.
 * The journal keeps growing within a test, so it is cleared before a new phase is compared.
 */
#include "platform/ui/UiSystem.h"

#include "platform/input/PointerLock.h"

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "support/World.h"

namespace trelm::test {
namespace {

using HitTest = World;
using PointerEvents = World;

// Half of 1280 x 720, the canvas size spelled out in the ordering test, so elements made with
// centred() lie under it.
constexpr Vec2 kCentre{640, 360};

// Two overlapping elements: "Front" (a later sibling) lies over "Back" at the centre.
TEST_F(HitTest, ClickLandsOnTheTopmostElementOnlyOrFallsThroughWhatCannotBeHit) {
    // One row: change is applied to Front after the scene is built, and expected names the element
    // that must be hit and also receive the click.
    struct Case {
        const char* what;
        std::function<void(GameObject& front)> change;
        const char* expected;
    };
    const Case cases[] = {
        {"nothing changed", [](GameObject&) {}, "Front"},
        {"front inactive", [](GameObject& f) { f.setActive(false); }, "Back"},
        {"front image disabled", [](GameObject& f) { f.getComponent<Image>()->setEnabled(false); }, "Back"},
        {"front not a raycast target", [](GameObject& f) { f.getComponent<Image>()->setRaycastTarget(false); },
         "Back"},
        {"front group at alpha 0", [](GameObject& f) { f.addComponent<CanvasGroup>().setAlpha(0); }, "Back"},
        {"front group half faded", [](GameObject& f) { f.addComponent<CanvasGroup>().setAlpha(0.5f); }, "Front"},
        {"front group not blocking",
         [](GameObject& f) { f.addComponent<CanvasGroup>().setBlocksRaycasts(false); }, "Back"},
        // A locked group still blocks: the click is taken, just not acted on.
        {"front group not interactable",
         [](GameObject& f) { f.addComponent<CanvasGroup>().setInteractable(false); }, "Front"},
        {"front scaled to nothing", [](GameObject& f) { f.transform().setLocalScale(Vec3(0)); }, "Back"},
        {"front moved aside",
         [](GameObject& f) { f.getComponent<RectTransform>()->setAnchoredPosition({400, 0}); }, "Back"},
    };
    // Back and Front are built anew for each row and the journal is emptied, so a change made for
    // one row cannot affect the next.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        journal().clear();
        GameObject* front = nullptr;
        load([&](Scene& s) {
            GameObject& root = canvas(s);
            centred(s, root, "Back", {300, 300}).addComponent<UiProbe>();
            // Kept outside the lambda because the change is made only after load has returned.
            front = &centred(s, root, "Front", {100, 100});
            front->addComponent<UiProbe>();
        });
        k.change(*front);
        GameObject* hit = ui().hitTest(kCentre);
        // An assertion rather than an expectation, since the next line reads through the pointer.
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->name(), k.expected);
        // Both elements carry a probe, so a click that also leaked to the lower one would add
        // entries and break the exact comparison.
        ui().clickAt(kCentre);
        EXPECT_EQ(journal(), (std::vector<std::string>{std::string(k.expected) + ":down",
                                                         std::string(k.expected) + ":up",
                                                         std::string(k.expected) + ":click"}));
    }
}

TEST_F(HitTest, ChildrenLieOverParentsAndHigherCanvasesOverLowerOnes) {
    GameObject *low = nullptr, *high = nullptr;
    load([&](Scene& s) {
        low = &canvas(s, {1280, 720}, "Low");
        GameObject& panel = centred(s, *low, "Panel", {600, 400});
        centred(s, panel, "Child", {100, 100});
        high = &canvas(s, {1280, 720}, "High");
        box(s, *high, "Corner", {0, 0}, {0, 0}, {50, 50});
    });
    // Panel covers x 340 to 940 and y 160 to 560, Child only 590 to 690 and 310 to 410. The centre
    // is in both and goes to the child; {400, 200} is in the panel alone.
    EXPECT_EQ(ui().hitTest(kCentre)->name(), "Child");
    EXPECT_EQ(ui().hitTest({400, 200})->name(), "Panel");
    EXPECT_EQ(ui().hitTest({10, 10}), nullptr);
    // Created later, so on top at equal order; a higher order on the first canvas lifts it.
    box(engine.activeScene(), *low, "LowCorner", {0, 0}, {0, 0}, {50, 50});
    // Corner is anchored at {0, 0} yet is hit at y 700 and missed at y 10, so pointer y runs the
    // other way from anchor y.
    EXPECT_EQ(ui().hitTest({10, 700})->name(), "Corner");
    low->getComponent<Canvas>()->setSortingOrder(5);
    EXPECT_EQ(ui().hitTest({10, 700})->name(), "LowCorner");
    // Switching the canvas component off takes all its elements out of hit testing: Corner shows
    // again in the corner, and nothing is left at the centre because High holds only Corner.
    low->getComponent<Canvas>()->setEnabled(false);
    EXPECT_EQ(ui().hitTest({10, 700})->name(), "Corner");
    EXPECT_EQ(ui().hitTest(kCentre), nullptr);
}

TEST_F(PointerEvents, ReachTheFirstHandlerUpTheParentChain) {
    GameObject* label = nullptr;
    load([&](Scene& s) {
        GameObject& root = canvas(s);
        GameObject& outer = centred(s, root, "Outer", {500, 500});
        outer.addComponent<UiProbe>();
        GameObject& item = centred(s, outer, "Item", {300, 300});
        item.addComponent<UiProbe>();
        // The label has no handler of its own and a script that takes no pointer events.
        label = &s.create("Label", &item);
        label->addComponent<RectTransform>().place({0.5f, 0.5f}, {0, 0}, {100, 40});
        label->addComponent<Text>().setText("Play");
        label->addComponent<CallProbe>();
    });
    // clickAt returns the object whose handler took the event, which is Item here and not the
    // label inside it.
    EXPECT_EQ(ui().clickAt(kCentre)->name(), "Item");
    EXPECT_EQ(journal(), (std::vector<std::string>{"Item:down", "Item:up", "Item:click"}));
    // With the middle handler switched off the event goes one further up.
    journal().clear();
    // Only Item's probe is switched off; Item itself stays in place, so the search for a handler
    // has to pass over disabled components.
    label->parent()->getComponent<UiProbe>()->setEnabled(false);
    EXPECT_EQ(ui().clickAt(kCentre)->name(), "Outer");
    EXPECT_EQ(journal(), (std::vector<std::string>{"Outer:down", "Outer:up", "Outer:click"}));
}

TEST_F(PointerEvents, DragStaysWithThePressedElementAndClickNeedsReleaseOnIt) {
    load([&](Scene& s) {
        GameObject& root = canvas(s);
        box(s, root, "Left", {0.5f, 0.5f}, {-200, 0}, {200, 200}).addComponent<UiProbe>();
        box(s, root, "Right", {0.5f, 0.5f}, {200, 0}, {200, 200}).addComponent<UiProbe>();
    });
    // The boxes are 200 wide and sit 200 either side of 640, so these points are their middles:
    // Left spans x 340 to 540, Right 740 to 940.
    const Vec2 left{440, 360}, right{840, 360};
    EXPECT_EQ(ui().pointerDownAt(left)->name(), "Left");
    // dragAt takes the point before the move and the step from it. The second drag starts where
    // this one ended and covers the rest of the way: {400, 0} less {30, -10} gives the {370, 10}
    // in the journal.
    EXPECT_TRUE(ui().dragAt(left, {30, -10}));
    // Dragging over the other element still reports to the one pressed.
    EXPECT_TRUE(ui().dragAt(left + Vec2(30, -10), right - left - Vec2(30, -10)));
    // A null result means no click was given. Left still gets its up, so a pressed element can
    // always end its press.
    EXPECT_EQ(ui().pointerUpAt(right), nullptr);
    EXPECT_EQ(journal(), (std::vector<std::string>{"Left:down", "Left:drag 30,-10", "Left:drag 370,10", "Left:up"}));
}

TEST_F(PointerEvents, MouseAndFingersFedBetweenFramesArriveInTheFrame) {
    load([&](Scene& s) {
        GameObject& root = canvas(s);
        centred(s, root, "Pad", {400, 400}).addComponent<UiProbe>();
    });
    // A mouse click fed between two frames: pressed on one frame, released and clicked on the next.
    input().setPointerPosition(kCentre);
    // Both edges arrive before any frame runs. They are handed out one per frame, so a press
    // shorter than a frame is not lost.
    input().setPointerButton(0, true);
    input().setPointerButton(0, false);
    frames(1);
    EXPECT_EQ(journal(), (std::vector<std::string>{"Pad:down"}));
    frames(1);
    EXPECT_EQ(journal(), (std::vector<std::string>{"Pad:down", "Pad:up", "Pad:click"}));

    // A finger that drags then lifts; the last move before the lift still counts.
    journal().clear();
    input().setTouch(3, kCentre, TouchPhase::Began);
    frames(1);
    // Drag steps are measured from the last delivered position: first 10,0, then from {10, 0} to
    // {15, 5}, which gives 5,5.
    input().setTouch(3, kCentre + Vec2(10, 0), TouchPhase::Moved);
    frames(1);
    input().setTouch(3, kCentre + Vec2(15, 5), TouchPhase::Moved);
    input().setTouch(3, kCentre + Vec2(15, 5), TouchPhase::Ended);
    // The move and the lift were fed in the same gap, so two frames are run to deliver both. The
    // finger lifts while still over Pad, so the click comes even after drags.
    frames(2);
    EXPECT_EQ(journal(), (std::vector<std::string>{"Pad:down", "Pad:drag 10,0", "Pad:drag 5,5", "Pad:up",
                                                     "Pad:click"}));

    // A cancelled finger lets go without a click.
    journal().clear();
    input().setTouch(4, kCentre, TouchPhase::Began);
    frames(1);
    // The finger is cancelled on the very point where it went down, so the phase alone is what
    // withholds the click.
    input().setTouch(4, kCentre, TouchPhase::Canceled);
    frames(1);
    EXPECT_EQ(journal(), (std::vector<std::string>{"Pad:down", "Pad:up"}));
}

TEST_F(PointerEvents, AHeldPointerClicksNothingWhereItsHiddenPositionHasWandered) {
    load([&](Scene& s) {
        GameObject& root = canvas(s);
        centred(s, root, "Pad", {400, 400}).addComponent<UiProbe>();
    });
    // The pointer is put over Pad before locking, so its position would hit; only the lock keeps
    // the click away.
    input().setPointerPosition(kCentre);
    engine.service<PointerLock>().setLocked(true);
    input().setPointerButton(0, true);
    input().setPointerButton(0, false);
    // Two frames use up the press and the release. With fewer, a leftover edge could reach Pad
    // after the lock is lifted and spoil the second half.
    frames(2);
    EXPECT_EQ(journal(), std::vector<std::string>{}) << "the click was the game's";
    // Free again, the same click lands.
    engine.service<PointerLock>().setLocked(false);
    input().setPointerButton(0, true);
    input().setPointerButton(0, false);
    frames(2);
    EXPECT_EQ(journal(), (std::vector<std::string>{"Pad:down", "Pad:up", "Pad:click"}));
}

// A script whose click handler fails on purpose: missing is never assigned, so the call through
// the empty reference raises the error that the next test looks for in the log.
struct Broken : Script<Broken> {
    static constexpr const char* kTypeName = "Broken";
    Ref<GameObject> missing;
    void onPointerClick(const PointerEventData&) override { missing->setActive(false); }
};

TEST_F(PointerEvents, HandlerErrorsAreLoggedAndDoNotStopTheEvent) {
    load([&](Scene& s) {
        GameObject& root = canvas(s);
        GameObject& b = centred(s, root, "B", {100, 100});
        // Broken is added ahead of the probe on the same object, so the probe's click entry shows
        // that one failing component does not keep the event from another.
        b.addComponent<Broken>();
        b.addComponent<UiProbe>();
    });
    EXPECT_EQ(ui().clickAt(kCentre)->name(), "B");
    // The log entry must name the script, the object's path and the event, and there must be
    // exactly one for the single click.
    EXPECT_EQ(errorsAbout({"Broken", "'Canvas/B'", "pointer click"}), 1u);
    EXPECT_EQ(journal().back(), "B:click");
}

}
}
