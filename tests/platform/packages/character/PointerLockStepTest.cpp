#include "platform/packages/character/PointerLockStep.h"

#include "support/World.h"
#include "platform/input/Input.h"
#include "platform/input/PointerLock.h"

namespace trelm::test {
namespace {

class PointerLockStepTest : public World {
protected:
    void SetUp() override {
        load([&](Scene& s) { step = &s.create("Robot").addComponent<PointerLockStep>(); });
        lock().setGate([this] { return cursorLock; });
    }
    Input& input() { return engine.service<Input>(); }
    PointerLock& lock() { return engine.service<PointerLock>(); }
    // One frame in which escape and the left button go down (and up again) as asked.
    void frame(bool escape, bool click) {
        if (escape) input().setKey("escape", true);
        if (click) input().setPointerButton(0, true);
        frames(1);
        if (escape) input().setKey("escape", false);
        if (click) input().setPointerButton(0, false);
    }

    PointerLockStep* step = nullptr;
    bool cursorLock = true;
};

TEST_F(PointerLockStepTest, ClickHoldsEscapeReleasesAndTheGameSwitchOverridesBoth) {
    struct Row {
        bool escape, click, gameSwitch;
        bool held;
    };
    const Row rows[] = {
        {false, false, true, false},  // nothing asked yet
        {false, true, true, true},    // a click takes the pointer
        {false, false, true, true},   // and it stays held
        {true, false, true, false},   // escape lets it go
        {false, false, true, false},
        {true, true, true, true},     // escape then click in one frame: held
        {false, false, false, false}, // the game lowers its switch (a menu): released...
        {false, true, false, false},  // ... and a click does not take it
        {false, false, true, true},   // switch raised again: the step still wants it
        {false, false, false, false},
        {true, false, false, false},  // escape while lowered still counts...
        {false, false, true, false},  // ... so raising the switch does not hold it
    };
    int line = 0;
    for (const Row& r : rows) {
        cursorLock = r.gameSwitch;
        frame(r.escape, r.click);
        EXPECT_EQ(lock().locked(), r.held) << "row " << line;
        EXPECT_EQ(lock().visible(), !r.held) << "row " << line;
        ++line;
    }
}

TEST_F(PointerLockStepTest, WithoutAGateOrOnceSwitchedOffThePointerIsFree) {
    frame(false, true);
    ASSERT_TRUE(lock().locked());
    step->setEnabled(false);
    EXPECT_FALSE(lock().locked()) << "a step that stops lets go";
    frames(1);
    EXPECT_FALSE(lock().locked());

    step->setEnabled(true);
    lock().setGate(nullptr);
    frame(false, true);
    EXPECT_FALSE(lock().locked()) << "no game switch, no lock";
    EXPECT_TRUE(step->wantsLock());
}

}
}
