#pragma once
// On each sticker of a per-vehicle model: every frame the sprite takes the sticker colour stored
// for its model's vehicle id, so a change of the choice shows on the next frame.
#include <string>

#include "appearance/CarSpecs.h"
#include "appearance/VehicleData.h"
#include "platform/core/Script.h"
#include "platform/render/SpriteRenderer.h"

namespace trelm {

class StickerColor : public Script<StickerColor> {
public:
    static constexpr const char* kTypeName = "StickerColor";
    static void declare(Declare<StickerColor>& d);

    void start() override;
    void update() override;

private:
    Ref<SpriteRenderer> render;
    Ref<VehicleData> vehicleData;
    Ref<CarSpecs> carSpecs;
    // The unusable value last warned about, so a bad choice warns once, not every frame.
    int warnedChoice_ = 0;
    bool warned_ = false;
};

}
