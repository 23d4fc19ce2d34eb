#pragma once
// Keyboard and gamepad moves between controls. The focus lies on one interactable button or
// slider of the topmost active focus scope; the arrow keys move it to the nearest control that way
// (wrapping to the far side at an edge), Enter or space presses a focused button, the arrows along
// a focused slider move its value a key step instead, Escape presses the scope's cancel button,
// and a mouse moving over a control of the scope takes the focus there. The gamepad arrives as
// these keys through the key map (d-pad as the arrows, A as Enter, start as Escape).
#include <cstddef>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/render/RenderList.h"
#include "platform/ui/UiDrawItem.h"

namespace trelm {

class Canvas;
class FocusScope;
class Input;
class Selectable;
class Slider;

enum class NavDirection { Up, Down, Left, Right };

// Where the focus goes from `rects[from]` (screen pixels, y down) when moved `direction`: of the
// buttons within 45 degrees of that way, the nearest, counting the sideways gap twice, so a
// button in line beats a closer one off to the side. With nothing that way it wraps: the button
// farthest back, in line. Returns `from` when no other button lies ahead or behind.
std::size_t nextInDirection(const std::vector<UiRect>& rects, std::size_t from, NavDirection direction);

class UiNavigation {
public:
    explicit UiNavigation(Input& input) : input_(input) {}

    // Scopes join while enabled.
    void addScope(FocusScope& scope);
    void removeScope(FocusScope& scope);

    // Once per frame, after the pointer events: settles the focus on the topmost scope, then
    // serves this frame's hover, arrows, Enter, space and Escape. `nowSeconds` is a clock that
    // runs on through pauses and time scale 0 (the scope's press guard counts on it).
    void step(const std::vector<Canvas*>& canvases, double nowSeconds = 0.0);
    // Whether the focused button of the scope on top may be pressed by a key now (its guard over).
    bool pressReady() const;

    // The focused control (a button or a slider), or nullptr.
    Selectable* focused() const { return focused_.get(); }
    // The scope that holds the focus, or nullptr.
    FocusScope* scope() const { return top_.get(); }
    // The frame around the focused control, drawn over the UI.
    void appendHighlight(std::vector<UiDrawItem>& out) const;

private:
    struct Candidate {
        Selectable* control;
        UiRect rect;
    };
    // The topmost scope's usable controls, in draw order; false when no scope is on a canvas.
    bool gather(const std::vector<Canvas*>& canvases, FocusScope*& top, std::vector<Candidate>& out) const;
    void settle(FocusScope* top, const std::vector<Candidate>& candidates);
    void hover(const std::vector<Canvas*>& canvases, const std::vector<Candidate>& candidates);
    void move(NavDirection direction, const std::vector<Candidate>& candidates);
    // Moves a focused slider's value when `direction` runs along it; false when it runs across.
    static bool slide(Slider& slider, NavDirection direction);

    Input& input_;
    std::vector<FocusScope*> scopes_;
    Ref<FocusScope> top_;
    Ref<Selectable> focused_;
    double now_ = 0.0;
    double landedAt_ = 0.0;  // when the focus first landed on the scope on top
    bool landed_ = false;
};

}
