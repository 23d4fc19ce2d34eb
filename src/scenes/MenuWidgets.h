#pragma once
// The pieces the menu screens are made of: a canvas laid out for 1280 x 720 that scales to any
// window, rounded panels and buttons with labels, titles, bars and the small dialogs. Sizes and
// positions are canvas units; type is sized to stay readable down to 640 x 360.
#include <memory>
#include <string>

#include "platform/core/Scene.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace trelm::menu {

// The palette of the menus.
namespace colour {
inline constexpr Color Play{0.20f, 0.72f, 0.30f, 1};     // go on: play, buy, yes
inline constexpr Color Action{0.16f, 0.46f, 0.86f, 1};   // secondary choices
inline constexpr Color Quiet{0.30f, 0.34f, 0.42f, 1};    // back, close, links
inline constexpr Color Warn{0.86f, 0.30f, 0.22f, 1};     // exit, decline
inline constexpr Color Gold{1.00f, 0.80f, 0.22f, 1};     // coins, titles
inline constexpr Color Panel{0.06f, 0.08f, 0.13f, 0.86f};
inline constexpr Color Ink{1, 1, 1, 1};
inline constexpr Color Soft{0.80f, 0.85f, 0.92f, 1};
}

// Type sizes in canvas units: half of them is what a 640 x 360 window shows, in pixels.
namespace size {
inline constexpr float Title = 84;
inline constexpr float Heading = 40;
inline constexpr float Button = 30;
inline constexpr float Body = 26;
}

// A white rounded rectangle of `width` x `height` pixels with corners of `radius`, for tinting;
// `raised` shades it lighter at the top. Made once per size and kept.
std::shared_ptr<Texture> roundedTexture(int width, int height, int radius, bool raised);

// The root of a menu screen: a canvas with a 1280 x 720 reference matching width and height
// alike, and the focus scope whose cancel button Escape presses.
GameObject& screen(Scene& scene, const char* name = "Canvas");
// An empty element covering all of `parent`: a page or layer of a screen.
GameObject& layer(Scene& scene, GameObject& parent, const std::string& name);
// An element of `size` at `anchor` of `parent` (its pivot there too), moved by `position`.
GameObject& element(Scene& scene, GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size);
// A rounded panel in `fill`.
GameObject& panel(Scene& scene, GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                  Color fill = colour::Panel);
// A dim layer over the whole parent that also keeps clicks off what lies below.
GameObject& backdrop(Scene& scene, GameObject& parent, const std::string& name = "Backdrop", float alpha = 0.6f);
// A line of text that lets clicks through to whatever it lies on.
Text& label(Scene& scene, GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
            const std::string& text, float fontSize, Color colour = colour::Ink, TextAlign align = TextAlign::Center);
// Big text with a drop shadow.
Text& title(Scene& scene, GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
            const std::string& text, float fontSize = size::Title, Color colour = colour::Gold,
            TextAlign align = TextAlign::Center);
// A raised button in `fill` with a centred label and a soft shadow under it.
Button& button(Scene& scene, GameObject& parent, const std::string& name, const std::string& text, Vec2 anchor,
               Vec2 position, Vec2 size, Color fill, float fontSize = size::Button);
// A bar of `size`: a dark track and the filled image on it, returned.
Image& bar(Scene& scene, GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
           Color fill, float amount);
// A hidden dialog over a dim backdrop: a panel with a heading and a close button, its own focus
// scope with the close button as cancel. Returns the dialog's root (what a button shows).
GameObject& dialog(Scene& scene, GameObject& parent, const std::string& name, const std::string& heading,
                   Vec2 size, Button** close = nullptr);
// The panel inside a dialog made by dialog().
GameObject& dialogPanel(GameObject& dialog);

}
