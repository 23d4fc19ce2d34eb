#pragma once
// The minimap's own pictures, painted at start-up (no image files): the player's arrow at every
// heading in one atlas, the dot of a tagged object, and the frame laid over the map. They are
// painted in white and greys so an image's colour tints them.
#include "platform/render/TextureData.h"

namespace trelm {

struct MinimapIcons {
    // Arrow cells in the atlas: 64 headings, 5.6 degrees apart, 8 to a row.
    static constexpr int kArrowCells = 64;
    static constexpr int kArrowColumns = 8;

    // The atlas of arrows: cell i points i / kArrowCells of a turn clockwise from up, with a dark
    // rim; `cellPixels` square each, row by row from the top left.
    static TextureData arrowAtlas(int cellPixels = 32);
    // Where cell i lies in the atlas, as an image's UV window (x, y, width, height; v up).
    static glm::vec4 arrowCellUv(int cell);
    // A round dot with a dark rim.
    static TextureData dot(int pixels = 32);
    // A square plate with a round window in the middle, ringed, that hides the corners of the map
    // under it and marks the radius beyond which dots are not shown.
    static TextureData frame(int pixels = 256);
};

}
