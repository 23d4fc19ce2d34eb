#pragma once
// The on-screen sticks and buttons: kept out of a keyboard and mouse player's view (they fade out
// and let clicks through until a finger touches the screen, and go again when a key or mouse
// button is pressed), and sized and placed for the player's thumbs. Each wired set carries a
// CanvasGroup (added when missing); the sets' own switching on and off (by body and outcome) is
// left as it is. The controls of a set (its children anchored to a corner) grow by the stored
// size, and further where the screen's density asks it, until the smallest is a thumb wide
// (TouchLayout.h); the stored side puts the stick on the right and the buttons on the left.
#include <vector>

#include "platform/core/CheckedList.h"
#include "platform/core/Math.h"
#include "platform/core/Script.h"

namespace trelm {

class RectTransform;

class TouchControls : public Script<TouchControls> {
public:
    static constexpr const char* kTypeName = "TouchControls";
    static void declare(Declare<TouchControls>& d);

    // Wired by the scene: the touch-only control sets.
    CheckedList<Ref<GameObject>> sets;
    // Clear elements, each the child of a button that shows to everyone (the pause button, the
    // mode bar's), stretched over it: for a touch player they reach out round the button until
    // it is a thumb high and wide, so a finger presses it where the drawn button is smaller.
    CheckedList<Ref<RectTransform>> reaches;
    // The height the display's top row keeps for itself, in canvas units: the sets grow no
    // higher than the rest.
    float topRowUnits = 160;

    // Whether the sets show now.
    bool shown() const { return shown_; }
    // The factor the sets are drawn at now (1: as the scene laid them out).
    float scale() const { return scale_; }

    void start() override;
    void update() override;

private:
    struct Placed {
        Ref<RectTransform> rect;
        Vec2 anchor{0.0f}, pivot{0.0f}, position{0.0f};
        Vec3 scale{1.0f};
    };
    struct Inputs {
        float size = 0, ppi = 0, pixelsPerUnit = 0;
        int side = -1;
        Vec2 screen{0.0f};
        bool operator==(const Inputs&) const = default;
    };
    void apply(bool show);
    void remember();
    Inputs inputs();
    void layOut(const Inputs& in);
    void reachOut(float thumbUnits);

    bool shown_ = true;
    float scale_ = 1;
    std::vector<std::vector<Placed>> placed_;  // per set, as the scene laid it out
    Inputs laidOut_;
};

}
