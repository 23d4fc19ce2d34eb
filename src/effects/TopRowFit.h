#pragma once
// Keeps a bar in the top row of the driving display, centred between what holds the two top
// corners (the timer's panel on the left, the pause button and the minimap on the right), while
// the screen is wide enough for it, and puts it under the left corner's panel when it is not (a
// tablet's 4:3), so it never lies over the timer or the kills. Canvas units throughout.
#include "platform/core/Script.h"

namespace trelm {

class Canvas;

class TopRowFit : public Script<TopRowFit> {
public:
    static constexpr const char* kTypeName = "TopRowFit";
    static void declare(Declare<TopRowFit>& d);

    // Wired by the scene: the bar placed, and the canvas whose units it counts in.
    Ref<GameObject> bar;
    Ref<Canvas> canvas;
    // The top row's left part ends this far from the left edge, its right part starts this far
    // from the right edge; the bar keeps `gapUnits` from either.
    float leftTakenUnits = 400;
    float rightTakenUnits = 364;
    float gapUnits = 12;
    // The largest scale the bar is drawn at (a pulse about its top middle): it must fit swollen.
    float swell = 1.0f;
    // From the top edge: the bar in the row, and the bar under the left part.
    float rowTopUnits = 16;
    float underTopUnits = 166;
    float underLeftUnits = 20;

    // Whether the bar fits in the row on a canvas `widthUnits` wide.
    bool fitsInRow(float widthUnits) const;

    void start() override;
    void lateUpdate() override;

private:
    void fit();
};

}
