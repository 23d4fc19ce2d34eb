#pragma once
// The minimap kit: a top-down inset of the city that follows the player.
//
// Components:
//   Minimap     on a UI element (a RectTransform under a canvas, best square): the ground, the
//               map picture shown through a moving UV window, the dots, a ringed frame and the
//               player's arrow, made as children when it wakes.
// MapPainter paints a scene's map picture from its layout; MinimapMath holds the mapping from
// world to map and inset; MinimapIcons paints the arrow atlas, the dot and the frame.
//
// Services: the engine's tag index (the tagged objects, asked every frame into a list it keeps,
// so a frame allocates nothing). Phase: the late per-frame pass, after the bodies moved. No
// engine system of its own.
//
// A scene wires: the Minimap element's place and size (a corner of the screen), the picture and
// its world rectangle (setMap, once, painted with MapPainter or rendered from above), the tags
// shown ("Enemy" unless told), the radius; the game sets the tracked body (setTarget) whenever
// the player changes body, and hides and shows the map by scaling its object to 0 and to 1.
#include "platform/packages/minimap/MapPainter.h"
#include "platform/packages/minimap/Minimap.h"
#include "platform/packages/minimap/MinimapIcons.h"
#include "platform/packages/minimap/MinimapMath.h"
