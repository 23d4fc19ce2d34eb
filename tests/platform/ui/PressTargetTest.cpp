/*
 * Presses a pad in a loaded scene through the UI system and compares the journal its probe
 * components write, so both the order and the count of calls matter. The journal accumulates, so a
 * later check repeats earlier entries unless it is cleared in between. One release must answer a
 * press, whether two fingers share it or the pad is switched off under it.
 */
#include "platform/ui/PressTarget.h"

#include "support/World.h"

namespace trelm::test {
namespace {

using PressTargetTest = World;

TEST_F(PressTargetTest, OnPressReachesThePressedObjectsScriptsOnly) {
    GameObject* pad = nullptr;
    load([&](Scene& s) {
        GameObject& root = canvas(s);
        GameObject& holder = s.create("Holder", &root);
        holder.addComponent<RectTransform>().stretch();
        holder.addComponent<CallProbe>();  // the parent is never told
        pad = &s.create("Pad", &holder);
        pad->addComponent<RectTransform>().place({0.5f, 0.5f}, {0, 0}, {200, 200});  // no graphic needed
        pad->addComponent<PressTarget>();
        pad->addComponent<CallProbe>();
    });
    ui().pointerDownAt({640, 360});
    EXPECT_EQ(journal(), (std::vector<std::string>{"Pad:OnPress true"}));
    // Released anywhere: the pressed object hears it.
    ui().pointerUpAt({10, 10});
    EXPECT_EQ(journal(), (std::vector<std::string>{"Pad:OnPress true", "Pad:OnPress false"}));

    // Two fingers: one press and one release for the pair.
    journal().clear();
    ui().pointerDownAt({600, 360}, 1);
    ui().pointerDownAt({680, 360}, 2);
    // The second finger still holds the pad here, so no release may be reported until that one
    // lifts too.
    ui().pointerUpAt({600, 360}, 1);
    EXPECT_EQ(journal(), (std::vector<std::string>{"Pad:OnPress true"}));
    ui().pointerUpAt({680, 360}, 2);
    EXPECT_EQ(journal(), (std::vector<std::string>{"Pad:OnPress true", "Pad:OnPress false"}));
}

TEST_F(PressTargetTest, SwitchingOffWhilePressedLetsGo) {
    GameObject* pad = nullptr;
    load([&](Scene& s) {
        GameObject& root = canvas(s);
        pad = &centred(s, root, "Pad", {200, 200});
        pad->addComponent<PressTarget>();
        pad->addComponent<UiProbe>();
    });
    ui().pointerDownAt({640, 360});
    pad->setActive(false);
    // The journal is read only after both the switch-off and this pointer up: together they may
    // give one release, and UiProbe gets no up entry.
    ui().pointerUpAt({640, 360});
    EXPECT_EQ(journal(), (std::vector<std::string>{"Pad:OnPress true", "Pad:down", "Pad:OnPress false"}));
}

}
}
