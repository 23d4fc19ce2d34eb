/*
 * Checks the consent question against the settings store, the analytics switch and the scene
 * order. Each case prepares the store and the analytics state first and then calls open(), because
 * the screen decides from the stored value while its scene loads and runs one frame. The tests
 * then read the same engine services the screen wrote to. A stored accept or decline moves
 * straight on; the odd values tried bring the question up.
 */
#include "menus/ConsentScreen.h"

#include "menus/MenuWorld.h"
#include "state/StoredKeys.h"

namespace trelm::test {
namespace {

class Consent : public MenuWorld {
protected:
    void open() {
        load([&](Scene& s) {
            panel = s.create("Question");
            // Starts hidden, so finding it active later proves that the screen showed it.
            panel->setActive(false);
            s.create("Consent").addComponent<ConsentScreen>().panel = panel;
        });
        frames(1);
    }
    ConsentScreen& screen() { return *engine.find("Consent")->getComponent<ConsentScreen>(); }

    Ref<GameObject> panel;
};

TEST_F(Consent, TheFirstRunAsksAndTheAnswerIsStoredAppliedAndMovesOn) {
    struct Case {
        const char* what;
        void (ConsentScreen::*answer)();
        int stored;
        bool granted;
    };
    const Case cases[] = {
        {"accept", &ConsentScreen::Accept, keys::ConsentAccepted, true},
        {"decline", &ConsentScreen::Decline, keys::ConsentDeclined, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store().clear();
        // Starts from the opposite of the expected answer, so the check after the click cannot
        // pass on a leftover value.
        analytics().setConsent(!c.granted);
        open();
        EXPECT_TRUE(panel->activeSelf());
        EXPECT_EQ(engine.activeSceneIndex(), kUnderTest);
        (screen().*c.answer)();
        frames(1);
        EXPECT_EQ(store().getInt(keys::Consent), c.stored);
        EXPECT_EQ(analytics().consent(), c.granted);
        EXPECT_EQ(engine.activeSceneIndex(), kUnderTest + 1);
    }
}

TEST_F(Consent, ALaterRunAppliesTheStoredAnswerAtOnceAndAStrangeValueAsksAgain) {
    struct Case {
        int stored;
        bool asks;
        bool granted;
    };
    // Neither 7 nor -1 counts as an answer: the scene stays and, as the last check shows, the odd
    // value is left in the store.
    const Case cases[] = {{keys::ConsentAccepted, false, true}, {keys::ConsentDeclined, false, false}, {7, true, false}, {-1, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        store().setInt(keys::Consent, c.stored);
        analytics().setConsent(false);
        open();
        // The question is shown, or its scene is already gone.
        EXPECT_EQ(panel.get() && panel->activeSelf(), c.asks);
        EXPECT_EQ(analytics().consent(), c.granted);
        EXPECT_EQ(engine.activeSceneIndex(), c.asks ? kUnderTest : kUnderTest + 1);
        EXPECT_EQ(store().getInt(keys::Consent), c.stored);
    }
}

}
}
