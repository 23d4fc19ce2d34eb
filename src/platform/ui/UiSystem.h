#pragma once
// The engine's UI service (engine.service<UiSystem>()). Each frame, right after the input
// service has latched, it turns the left mouse button and every finger into pointer events on
// the active canvases. Feeders should not also feed the mouse events a platform makes up from
// touches, or each tap would arrive twice. Test and scenario drivers may also press, drag and
// click at screen points directly between frames. It lays out and lists what to draw without
// any graphics API. After the pointer it serves the keyboard's moves between buttons (see
// UiNavigation), and draws the focus frame over everything else.
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Arg.h"
#include "platform/core/EngineSystem.h"
#include "platform/render/RenderList.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/ScreenCutout.h"
#include "platform/ui/ScreenInsets.h"
#include "platform/ui/UiDrawItem.h"
#include "platform/ui/UiNavigation.h"

namespace trelm {

class Button;
class Canvas;
class Engine;
class GameObject;
class Input;
class RectTransform;

class UiSystem : public EngineSystem {
public:
    SystemPlace place() const override { return SystemPlace::Ui; }
    // Pointer id of the mouse (and of direct presses unless another id is given).
    static constexpr int kMousePointer = -1;

    explicit UiSystem(Engine& engine);

    // Screen size in pixels that canvases without their own lay out on.
    Vec2 screenSize() const { return screen_; }
    void setScreenSize(Vec2 pixels) { screen_ = pixels; }
    // The screen's density as its display reports it, in pixels per inch; 0 when it says nothing
    // (headless, offscreen, or a display without a size).
    float pixelsPerInch() const { return pixelsPerInch_; }
    void setPixelsPerInch(float ppi) { pixelsPerInch_ = ppi > 0 ? ppi : 0; }
    // Insets asked for by hand (a desktop run made to look like a phone); `drawn` paints the
    // notch and the rounded corners they stand for over everything, so a person sees them.
    void setSimulatedInsets(ScreenInsets insets, bool drawn = true) {
        simulated_ = insets;
        cutoutDrawn_ = drawn && !insets.none();
    }
    ScreenInsets simulatedInsets() const { return simulated_; }
    // Insets the display itself reports (a real notch), taken together with the simulated ones.
    void setDisplayInsets(ScreenInsets insets) { display_ = insets; }
    // The insets in force: on each side the larger of the display's and the simulated ones.
    ScreenInsets insets() const { return display_.max(simulated_); }
    // The part of the screen the UI lays out in, in pixels from the top left (see safeRectOf).
    UiRect safeRect() const { return safeRectOf(screen_.x, screen_.y, insets()); }

    // The element's rectangle on screen in pixels, origin top-left; empty when under no canvas.
    UiRect screenRect(const RectTransform& rect) const;
    // The topmost element under `point` that catches the pointer, or nullptr.
    GameObject* hitTest(Vec2 point);

    // Presses and releases at `point`; returns the object that took the click, or nullptr.
    GameObject* clickAt(Vec2 point, int pointer = kMousePointer);
    // Presses at `point`; returns the object that took the press, or nullptr.
    GameObject* pointerDownAt(Vec2 point, int pointer = kMousePointer);
    // Releases at `point`; returns the object that took the click, or nullptr.
    GameObject* pointerUpAt(Vec2 point, int pointer = kMousePointer);
    // Lets go at `point` without a click (the end of a drag); returns nothing took it.
    void releaseAt(Vec2 point, int pointer = kMousePointer);
    // Moves the pointer from `point` by `delta`, pressing at `point` first if it is not down; it
    // stays down until pointerUpAt. True when a drag handler took the move.
    bool dragAt(Vec2 point, Vec2 delta, int pointer = kMousePointer);

    // The active button whose click is bound to `op` (with `arg`, when given), preferring one
    // that is visible and interactable; nullptr when there is none.
    Button* findButton(std::string_view op, const Arg* arg = nullptr);
    // Appends the items of every active canvas in draw order, lowest sorting order first, then
    // the keyboard focus frame, then the simulated cut-out.
    void buildDrawList(std::vector<UiDrawItem>& out);
    // A press at `point` that met no UI element at all, for the world to take (see WorldPointer).
    struct Press {
        Vec2 point{0.0f};
        int pointer = kMousePointer;
    };
    // The presses since the last call that met no UI element; the list is emptied.
    std::vector<Press> takeUnclaimedPresses() { return std::exchange(unclaimed_, {}); }

    // The keyboard and gamepad focus among the buttons.
    UiNavigation& navigation() { return navigation_; }

    // Root canvases that are active, bottom to top.
    const std::vector<Canvas*>& canvases();
    // Canvases join while enabled.
    void addCanvas(Canvas& canvas);
    void removeCanvas(Canvas& canvas);

    // Phase 1, after the input service: mouse and fingers become pointer events, then the keys
    // move and press the focus.
    void readInput(Engine& engine) override;
    // Phase 7: presses of this frame that nothing in the world took are dropped, so a world
    // handler that joins later never sees an old one.
    void beginDraw(Engine&) override { unclaimed_.clear(); }

private:
    Input& input_;
    PointerRouter router_;
    UiNavigation navigation_;
    Vec2 screen_{1280.0f, 720.0f};
    float pixelsPerInch_ = 0;
    ScreenInsets simulated_;
    ScreenInsets display_;
    bool cutoutDrawn_ = false;
    ScreenCutout cutout_;
    std::vector<Canvas*> registered_;
    std::vector<Canvas*> roots_;
    std::vector<Press> unclaimed_;
};

}
