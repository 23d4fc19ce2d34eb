#pragma once
// The garage: the player restyles an owned vehicle shown in the shop. Paint, sticker, sticker
// colour, tyre pattern and tyre tint each step through their palette; every step is stored under
// the vehicle's own keys and shows at once on the showroom model, and the free-look camera turns
// to the part being changed (the tyre view for tyres, the paint view for the rest). Closing the
// garage saves the choices to disk.
#include <string_view>

#include "appearance/CarSpecs.h"
#include "platform/core/Script.h"
#include "platform/packages/freelook/FreeLookRig.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace trelm {

class Garage : public Script<Garage> {
public:
    static constexpr const char* kTypeName = "Garage";
    static void declare(Declare<Garage>& d);

    // Wired by the scene.
    Ref<GameObject> vehicleModels;  // the shop's models: the one shown is the one restyled
    Ref<GameObject> shopScreen;     // hidden while the garage is open
    Ref<GameObject> garageScreen;   // shown while it is open
    Ref<GameObject> rig;            // the free-look rig's object, on while open
    Ref<FreeLookRig> rigLook;
    Ref<GameObject> turntable;      // stands still while open, turned to show the flank
    Ref<Component> turntableSpin;
    float flankYawDeg = 125.0f;
    Ref<Text> paintText, stickerText, stickerColorText, tyreText, tyreTintText;
    Ref<Image> paintSwatch, stickerSwatch, tyreTintSwatch;

    // Open and close (bound to the shop's garage button and the garage's done button).
    void Open();
    void Close();
    // Step a choice by `step` (+1 next, -1 previous), wrapping round its palette. A sticker
    // steps through none and every design.
    void Paint(int step);
    void Sticker(int step);
    void StickerPaint(int step);
    void Tyre(int step);
    void TyreTint(int step);

    // The vehicle id being restyled, 0 while closed.
    int vehicleId() const { return id_; }

private:
    enum class View { Paint, Tyre };
    // The next choice from `current` by `step` among `count` (from `first`, 0 or 1); a current
    // choice outside the range steps from the first.
    static int stepped(int current, int step, int first, int count);
    void change(std::string_view key, int step, int first, int count, View view);
    void turnTo(View view);
    void refresh();

    Ref<CarSpecs> specs_;
    int id_ = 0;
};

}
