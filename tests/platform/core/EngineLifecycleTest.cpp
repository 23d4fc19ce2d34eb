/*
 * Checks when script callbacks reach an object: on waking, across frames, when switched off, when
 * destroyed and when a callback fails with a content error. Each test builds a small scene through
 * load, whose Probe scripts write "name:callback" entries into a shared journal, then runs a known
 * number of frames and checks the entries or the logged errors. Where the journal is cleared
 * between steps, earlier entries stay out of the next comparison, so the order of load, clear,
 * frames and entries matters. Actions inside a frame come from lambdas set as onUpdate.
 */
#include "support/World.h"

namespace trelm::test {
namespace {

using Lifecycle = World;

TEST_F(Lifecycle, SceneObjectsWakeAndEnableBeforeAnyStartThenRunTheFrameOrder) {
    load([](Scene& s) {
        s.create("A").addComponent<Probe>();
        s.create("B").addComponent<Probe>();
    });
    // Read before any frame runs, so loading alone wakes and enables. The two callbacks come as a
    // pair for each object, whereas the frame below finishes one phase for both objects before the
    // next begins.
    EXPECT_EQ(entries(), (std::vector<std::string>{"A:wake", "A:enable", "B:wake", "B:enable"}));
    journal().clear();
    frames(1, 0.02);  // exactly one fixed step
    EXPECT_EQ(entries("", true), (std::vector<std::string>{"A:start", "B:start", "A:fixed", "B:fixed", "A:update", "B:update",
                                                   "A:late", "B:late"}));
}

TEST_F(Lifecycle, ObjectCreatedMidFrameWakesAtOnceAndStartsBeforeItsFirstUpdateNextFrame) {
    load([](Scene& s) {
        auto& p = s.create("Maker").addComponent<Probe>();
        p.onUpdate = [](Probe& self) {
            // The count is 2 during the second single-frame run, so New is made once, in the
            // middle of an update pass.
            if (self.engine().time().frameCount() == 2) self.engine().createObject("New").addComponent<Probe>();
        };
    });
    frames(1);
    journal().clear();
    frames(1);
    EXPECT_EQ(entries("New"), (std::vector<std::string>{"New:wake", "New:enable"}));
    journal().clear();
    frames(1);
    const auto e = entries("New");
    // An assertion that stops the test, because the next lines index e[0] and e[1].
    ASSERT_GE(e.size(), 2u);
    EXPECT_EQ(e[0], "New:start");
    EXPECT_EQ(e[1], "New:update");
}

TEST_F(Lifecycle, DeactivatingDuringAPassSkipsTheObjectAndReactivationDoesNotWakeAgain) {
    Probe* b = nullptr;
    load([&](Scene& s) {
        auto& a = s.create("A").addComponent<Probe>();
        b = &s.create("B").addComponent<Probe>();
        a.target = b->gameObject();
        a.onUpdate = [](Probe& self) {
            if (self.engine().time().frameCount() == 2) self.target->setActive(false);
        };
    });
    frames(1);
    journal().clear();
    frames(1);
    // A was created first and updates first, so B loses both its update and its late call in the
    // frame that switches it off.
    EXPECT_EQ(entries("B"), (std::vector<std::string>{"B:disable"}));
    b->gameObject().setActive(true);
    // Clearing after the reactivation leaves only the frame's own entries: no second start comes
    // before the update.
    journal().clear();
    frames(1);
    EXPECT_EQ(entries("B"), (std::vector<std::string>{"B:update", "B:late"}));
}

TEST_F(Lifecycle, DestroyedObjectIsSkippedAtOnceAndRemovedAtTheEndOfTheFrame) {
    Ref<GameObject> victim;
    load([&](Scene& s) {
        auto& a = s.create("A").addComponent<Probe>();
        auto& b = s.create("B");
        b.addComponent<Probe>();
        s.create("Child", &b).addComponent<Probe>();
        victim = b;
        a.target = b;
        a.onUpdate = [](Probe& self) {
            if (self.engine().time().frameCount() == 2) {
                self.engine().destroy(*self.target);
                // Still there until the end of the frame.
                self.hits = self.target ? 1 : 0;
            }
        };
    });
    frames(1);
    journal().clear();
    frames(1);
    // A holds the only Probe left by now, so the type look-up must return it. Its hits is 1 only
    // if the handle still read as set straight after destroy.
    EXPECT_EQ(engine.findObjectOfType<Probe>()->hits, 1);
    EXPECT_EQ(entries("B"), (std::vector<std::string>{"B:disable", "B:destroy"}));
    EXPECT_EQ(entries("Child"), (std::vector<std::string>{"Child:disable", "Child:destroy"}));
    EXPECT_FALSE(victim);
    EXPECT_FALSE(engine.find("B"));
}

TEST_F(Lifecycle, InactiveObjectWakesOnlyWhenFirstActivated) {
    GameObject* hidden = nullptr;
    load([&](Scene& s) {
        auto& panel = s.create("Panel");
        // Switched off before Inner is added, so Inner is never active while the scene loads.
        panel.setActive(false);
        s.create("Inner", &panel).addComponent<Probe>();
        hidden = &panel;
    });
    frames(2);
    EXPECT_TRUE(entries("Inner").empty());
    hidden->setActive(true);
    // No frame runs in between: waking happens inside setActive.
    EXPECT_EQ(entries("Inner"), (std::vector<std::string>{"Inner:wake", "Inner:enable"}));
    frames(1);
    EXPECT_EQ(entries("Inner")[2], "Inner:start");
}

TEST_F(Lifecycle, DisabledScriptGetsNoCallsAndStartsOnlyOnce) {
    Probe* p = nullptr;
    load([&](Scene& s) { p = &s.create("A").addComponent<Probe>(); });
    // This frame uses up the one start, which is why none appears in the lists below.
    frames(1);
    journal().clear();
    p->setEnabled(false);
    frames(2);
    EXPECT_EQ(entries(), (std::vector<std::string>{"A:disable"}));
    p->setEnabled(true);
    frames(1);
    EXPECT_EQ(entries(), (std::vector<std::string>{"A:disable", "A:enable", "A:update", "A:late"}));
}

TEST_F(Lifecycle, ContentErrorEndsOnlyThatStepAndIsLoggedWithScriptAndStep) {
    load([](Scene& s) {
        auto& broken = s.create("Broken").addComponent<Probe>();
        broken.onUpdate = [](Probe& self) {
            self.target->setName("never");  // target was never wired
            self.hits = 99;
        };
        // Created after Broken, so its updates also show that the pass carries on past the error.
        s.create("Fine").addComponent<Probe>();
    });
    frames(3);
    EXPECT_EQ(entries("Fine:update").size(), 3u);
    EXPECT_EQ(entries("Broken:update").size(), 3u);  // tried again each frame
    EXPECT_EQ(errorsAbout({"Probe", "'Broken'", "update", "'target'"}), 3u);
    // The empty handle throws before the assignment of 99 is reached, so hits keeps its initial 0.
    EXPECT_EQ(engine.find("Broken")->getComponent<Probe>()->hits, 0);
}

TEST_F(Lifecycle, ChildIndexPastTheEndIsAContentError) {
    load([](Scene& s) {
        auto& p = s.create("Parent").addComponent<Probe>();
        s.create("Only", &p.gameObject());
        // Parent has a single child, so 0 is the only valid index.
        p.onUpdate = [](Probe& self) { self.gameObject().child(3).setName("x"); };
    });
    frames(1);
    EXPECT_EQ(errorsAbout({"update", "child 3", "'Parent'"}), 1u);
}

TEST_F(Lifecycle, ListIndexPastTheEndNamesTheList) {
    load([](Scene& s) {
        auto& p = s.create("P").addComponent<Probe>();
        p.items.push_back(Ref<GameObject>(p.gameObject()));
        // The list holds one entry, so index 1 is the first one past its end.
        p.onUpdate = [](Probe& self) { self.items[1]->setName("x"); };
    });
    frames(1);
    EXPECT_EQ(errorsAbout({"index 1", "'items'"}), 1u);
}

}
}
