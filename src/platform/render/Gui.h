#pragma once
// Immediate-mode text drawn over the frame by scripts in their immediate-mode drawing step.
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace trelm {

class Engine;

enum class GuiAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

struct GuiStyle {
    float fontSize = 16;
    Color color{1, 1, 1, 1};
    GuiAnchor alignment = GuiAnchor::UpperLeft;
};

// A rectangle in screen pixels, origin top-left.
struct GuiRect {
    float x = 0, y = 0, width = 0, height = 0;
};

class Gui {
public:
    struct Label {
        GuiRect rect;
        std::string text;
        GuiStyle style;
    };

    // Draws `text` in `rect` this frame on `engine`'s screen, in the language shown (call from an
    // immediate-mode drawing step, passing the script's engine()).
    static void label(Engine& engine, GuiRect rect, std::string text, const GuiStyle& style = {});
    // Width of the engine's screen in pixels.
    static int screenWidth(Engine& engine);
    // Height of the engine's screen in pixels.
    static int screenHeight(Engine& engine);
};

}
