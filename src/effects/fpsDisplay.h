#pragma once
// The frame-time and frame-rate readout: an average that moves a tenth of the way to each new
// frame's time, drawn as "16.7 ms (60 fps)" in a line of small text in the bottom-left corner,
// where no title, button or part of the driving display sits. A smoothed time of exactly 0
// (before the first frame, or after the game stood frozen long enough) reads "0.0 ms (∞ fps)".
#include <string>

#include "platform/core/Script.h"
#include "platform/render/Gui.h"
#include "platform/render/RenderList.h"

namespace trelm {

class fpsDisplay : public Script<fpsDisplay> {
public:
    static constexpr const char* kTypeName = "fpsDisplay";
    static void declare(Declare<fpsDisplay>& d) { d.field("deltaTime", &fpsDisplay::deltaTime); }

    // The readout for a smoothed frame time of `seconds`.
    static std::string text(float seconds);
    // The average after a frame of `frameSeconds`, from `smoothed`.
    static float smooth(float smoothed, float frameSeconds) { return smoothed + (frameSeconds - smoothed) * 0.1f; }
    // Font size in pixels on a screen `height` pixels high: small, and never unreadably so.
    static float fontSizeFor(int height);
    // Where the line goes on a `width` x `height` screen: the bottom-left corner, one line high
    // and wide enough for the longest reading.
    static GuiRect rectFor(int width, int height);
    // The same inside `safe`, the part of a screen `height` pixels high that a notch and rounded
    // corners leave free.
    static GuiRect rectFor(int height, const UiRect& safe);

    void update() override;
    void onGUI() override;

private:
    float deltaTime = 0;  // smoothed seconds per frame
};

}
