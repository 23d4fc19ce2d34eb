#include "input/MouseLook.h"

#include "gameplay/LevelFixture.h"
#include "platform/input/Input.h"
#include "platform/input/PointerLock.h"
#include "platform/packages/character/PointerLockStep.h"

namespace trelm::test {
namespace {

class MouseLookTest : public Level {
protected:
    MouseLookTest() {
        extraBuild = [](Scene& s) {
            GameObject& o = s.create("MouseLook");
            o.addComponent<MouseLook>();
            o.addComponent<PointerLockStep>();
        };
    }
    bool locked() { return engine.service<PointerLock>().locked(); }
    void clickMouse() {
        input().setPointerButton(0, true);
        input().setPointerButton(0, false);
        frames(2);
    }
    Input& input() { return engine.service<Input>(); }
};

TEST_F(MouseLookTest, ThePointerIsHeldOnlyWhileTheLevelRunsOnADesktopThatHasTheFocus) {
    startLevel(1);
    clickMouse();
    EXPECT_FALSE(locked()) << "the briefing";
    play->StartLevel();
    frames(2);
    EXPECT_TRUE(locked()) << "the click before the start asked for it";

    // Each of these lets it go, and it comes back when the cause goes (the click is remembered).
    struct Case {
        const char* what;
        std::function<void()> on, off;
    } cases[] = {
        {"a pause", [&] { play->Pause(); }, [&] { play->Resume(); }},
        // Losing the focus pauses the level too; the player resumes it on coming back.
        {"the focus lost", [&] { engine.setApplicationPaused(true); },
         [&] {
             engine.setApplicationPaused(false);
             play->Resume();
         }},
        {"the level's switch down", [&] { state().cursorLock = false; }, [&] { state().cursorLock = true; }},
        {"a finger on the screen", [&] { input().setTouch(0, {10, 10}, TouchPhase::Began); },
         [&] {
             input().setTouch(0, {10, 10}, TouchPhase::Ended);
             input().setKey("w", true);
             input().setKey("w", false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.on();
        frames(2);
        EXPECT_FALSE(locked());
        c.off();
        frames(2);
        EXPECT_TRUE(locked());
    }
    // Escape lets go until the next click. (It also pauses the level; resume for the click.)
    input().setKey("escape", true);
    input().setKey("escape", false);
    frames(2);
    EXPECT_FALSE(locked());
    play->Resume();
    frames(2);
    EXPECT_FALSE(locked());
    clickMouse();
    EXPECT_TRUE(locked());
    // The outcome ends it for good.
    play->GameOver();
    frames(2);
    EXPECT_FALSE(locked());
}

}
}
