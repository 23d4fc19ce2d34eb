#pragma once
// Holds the colour the stickers under a display model take; the model's set-up writes it.
#include "platform/core/Script.h"

namespace trelm {

class GetStickerColor : public Script<GetStickerColor> {
public:
    static constexpr const char* kTypeName = "GetStickerColor";
    static void declare(Declare<GetStickerColor>& d) { d.field("stickerColor", &GetStickerColor::stickerColor); }

    Color stickerColor{1, 1, 1, 1};
};

}
