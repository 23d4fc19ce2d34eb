/*
 * Smooths the frame time in update and draws it as text in onGUI. The two share only deltaTime, so
 * drawing several times in a frame does not disturb the average.
 */
#include "effects/fpsDisplay.h"

#include <cmath>
#include <cstdio>

#include "platform/core/Time.h"
#include "platform/render/Gui.h"

namespace trelm {

std::string fpsDisplay::text(float seconds) {
    // Halves round away from zero, as the readout's "0.0" and "0." patterns do.
    const double ms = std::round(static_cast<double>(seconds) * 1000.0 * 10.0) / 10.0;
    char buffer[96];
    // Zero never reaches the division below, and the negated test also sends NaN here.
    if (!(seconds > 0)) {
        std::snprintf(buffer, sizeof buffer, "%.1f ms (\u221E fps)", ms);
    } else {
        // The rate comes from the unrounded time: 0.0167 s gives 59.88, shown as 60.
        const double fps = std::round(1.0 / static_cast<double>(seconds));
        std::snprintf(buffer, sizeof buffer, "%.1f ms (%.0f fps)", ms, fps);
    }
    return buffer;
}

// The average starts at 0 and climbs: a first frame of 0.02 s gives 0.002, which reads "2.0 ms
// (500 fps)".
void fpsDisplay::update() { deltaTime = smooth(deltaTime, time().deltaTime()); }

void fpsDisplay::onGUI() {
    Engine& e = engine();
    const int w = Gui::screenWidth(e);
    const int h = Gui::screenHeight(e);
    GuiStyle style;
    style.alignment = GuiAnchor::UpperLeft;
    style.fontSize = static_cast<float>(h * 2 / 20);
    style.color = {1, 1, 1, 1};
    const GuiRect rect{0, 0, static_cast<float>(w), static_cast<float>(h * 2 / 100)};
    Gui::label(e, rect, text(deltaTime), style);
}

}
