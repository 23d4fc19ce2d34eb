#pragma once
// Small builders for the pop-up panels (settings, daily reward): a dim layer over the screen with
// a box on it, texts, buttons and sliders in one look.
#include <string>

#include "platform/core/Scene.h"
#include "platform/render/RenderList.h"

namespace trelm {

class Button;
class Image;
class Slider;
class Text;

namespace panel {

namespace colour {
inline constexpr Color Box{0.09f, 0.12f, 0.2f, 0.97f};
inline constexpr Color Ink{0.96f, 0.96f, 0.98f, 1};
inline constexpr Color Soft{0.72f, 0.76f, 0.86f, 1};
inline constexpr Color Gold{1.0f, 0.78f, 0.2f, 1};
// What is chosen or due now; white text reads on it.
inline constexpr Color Lit{0.86f, 0.5f, 0.1f, 1};
inline constexpr Color Dark{0.1f, 0.1f, 0.12f, 1};
inline constexpr Color Idle{0.24f, 0.3f, 0.42f, 1};
inline constexpr Color Track{0.18f, 0.21f, 0.3f, 1};
}

// An element under `parent`, anchored and pivoted at `anchor`, at `position` with `size`.
GameObject& element(Scene& scene, const char* name, GameObject& parent, Vec2 anchor, Vec2 position, Vec2 size);
// A coloured rectangle on `o`.
Image& fill(GameObject& o, Color colour, bool catchesPointer = true);
// Gives `image` (of `size`) the menus' rounded corners, so a panel opened over a menu looks part
// of it; `raised` shades it lighter at the top, as the menus' buttons are.
void roundCorners(Image& image, Vec2 size, int corner, bool raised = false);
// A line of text that lets the pointer through.
Text& text(Scene& scene, const char* name, GameObject& parent, Vec2 anchor, Vec2 position, Vec2 size,
           std::string words, float fontSize, Color colour, TextAlign align = TextAlign::Left);
// A button with a centred label (its child "Label").
Button& button(Scene& scene, const char* name, GameObject& parent, Vec2 anchor, Vec2 position, Vec2 size,
               std::string label, Color colour, Color ink = colour::Dark, float fontSize = 24);
// A horizontal slider from `min` to `max` with a fill and a handle.
Slider& slider(Scene& scene, const char* name, GameObject& parent, Vec2 anchor, Vec2 position, Vec2 size, float min,
               float max);
// A pop-up: a dim layer named `name` over all of `canvas` that takes every click, with a box of
// `size` in its middle (moved by `offset`) headed by `heading`. Returns the layer; the box is its
// child "Box".
GameObject& popup(Scene& scene, GameObject& canvas, const char* name, Vec2 size, std::string heading,
                  Vec2 offset = {0, 0});

}
}
