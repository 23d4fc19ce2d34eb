#pragma once
// A vehicle model that wears the choices stored for its own vehicle id: paint, tyre pattern,
// tyre tint and sticker, on the body and tyre materials of that id. As it starts it stores the
// first choice for any of them still unchosen (no sticker stays no sticker), then dresses. Its
// stickers colour themselves (StickerColor).
#include <string>

#include "appearance/VehicleData.h"
#include "platform/core/Script.h"

namespace trelm {

class CarSpecs : public Script<CarSpecs> {
public:
    static constexpr const char* kTypeName = "CarSpecs";
    static void declare(Declare<CarSpecs>& d);

    // Set by the scene: the vehicle's id, from 1; it names the keys ("CarColor" + id) and picks
    // the model's entry in the body and tyre materials.
    int id = 1;
    // The paint (a choice number, from 1) the vehicle wears until the player picks one: each
    // vehicle has its own, the school bus its yellow.
    int defaultPaint = 1;

    // Shows the stored choices again (the garage calls it after each change): paint, tyres, and
    // the chosen sticker alone among the stickers.
    void ShowChoices();
    // Stores the first paint, tyre pattern, tyre tint and sticker colour for any still unchosen
    // (as the model does when it starts; the garage may get there first).
    void StoreFirstChoices();

    void start() override;

private:
    Ref<VehicleData> vehicleData;
};

}
