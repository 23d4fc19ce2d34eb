#pragma once
// On a sticker sprite of a display model: takes the colour its model holds, once, as it starts
// (after the model's set-up has chosen it).
#include "platform/core/Script.h"

namespace trelm {

class AssignStickerColor : public Script<AssignStickerColor> {
public:
    static constexpr const char* kTypeName = "AssignStickerColor";

    void start() override;
};

}
