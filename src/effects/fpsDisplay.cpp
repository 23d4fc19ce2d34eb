#include "effects/fpsDisplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/ui/UiSystem.h"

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

float fpsDisplay::fontSizeFor(int height) { return static_cast<float>(std::max(11, height / 45)); }

GuiRect fpsDisplay::rectFor(int width, int height) {
    return rectFor(height, {0, 0, static_cast<float>(width), static_cast<float>(height)});
}

GuiRect fpsDisplay::rectFor(int height, const UiRect& safe) {
    // Sized by the whole screen, so a notch does not shrink the type.
    const float font = fontSizeFor(height);
    const float margin = static_cast<float>(std::max(2, height / 180));
    const float line = std::ceil(font * 1.3f);
    // "1500.0 ms (1 fps)" is about nine and a half ems; eleven leave room for any font.
    return {safe.x + margin, safe.y + safe.height - line - margin, std::min(safe.width, font * 11), line};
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
    style.fontSize = fontSizeFor(h);
    style.color = {1, 1, 1, 1};
    const UiSystem* ui = e.findService<UiSystem>();
    const UiRect safe = ui ? ui->safeRect() : UiRect{0, 0, static_cast<float>(w), static_cast<float>(h)};
    Gui::label(e, rectFor(h, safe), text(deltaTime), style);
}

}
