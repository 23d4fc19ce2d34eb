#pragma once
// The vehicles' procedural pictures, painted in code: tyre tread patterns (grey, so a tint and
// the pattern's own detail layer shade them) and sticker designs (white on clear, so a sprite's
// colour paints them).
#include <string>
#include <vector>

#include "platform/render/Texture.h"

namespace trelm {

class StickerArt {
public:
    struct Picture {
        std::string name;
        TexturePtr texture;
    };
    // The tyre patterns in choice order: "Road", "Blocks", "Chevron", "Knobby".
    static std::vector<Picture> tyrePatterns();
    // The sticker designs in choice order: "Flames", "Stripes", "Stars", "Number", "Bolt", "Chequer".
    static std::vector<Picture> stickerDesigns();
};

}
