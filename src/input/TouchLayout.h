#pragma once
// The arithmetic of the on-screen sticks and buttons' size: how many pixels a thumb needs on a
// screen, and how much a control set grows to give it that, within the room the screen has.
#include "platform/core/Math.h"

namespace trelm::touch {

// The least a thumb presses reliably, edge to edge.
inline constexpr float kThumbMillimetres = 9.0f;
// The short side of the smallest phone screen the game is played on (landscape, so its height).
inline constexpr float kSmallestScreenMillimetres = 62.0f;
// Densities a display may report that are believable for a screen someone touches.
inline constexpr float kLeastBelievablePpi = 50.0f;
inline constexpr float kMostBelievablePpi = 1200.0f;

// The density to size controls by: the display's own when it reports a believable one, else the
// density the screen would have as the smallest phone, which never makes a control smaller than
// a real screen of that many pixels would need.
float planningPpi(float reportedPpi, Vec2 screenPixels);
// Pixels a thumb needs at `ppi`.
float thumbPixels(float ppi);

// A control set's extent, in canvas units from the corners its controls are anchored to.
struct SetExtent {
    float smallestControl = 0;  // the smallest side of any of its controls
    float across = 0;           // how far it reaches in from its side edge
    float up = 0;               // how far it reaches up from the bottom edge
};

// The factor a set is drawn at: the player's `setting`, raised until its smallest control is a
// thumb wide (`thumbPx` at `pixelsPerUnit`), and held to the room the canvas has (`canvasUnits`
// wide and high, less the top row's `topRowUnits`), where a set may take at most `shareAcross`
// of the width.
float setScale(float setting, const SetExtent& extent, float thumbPx, float pixelsPerUnit, Vec2 canvasUnits,
               float topRowUnits, float shareAcross = 0.45f);

}
