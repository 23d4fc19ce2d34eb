#include "effects/TopRowFit.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace trelm {

void TopRowFit::declare(Declare<TopRowFit>& d) {
    d.field("bar", &TopRowFit::bar);
    d.field("canvas", &TopRowFit::canvas);
    d.field("leftTakenUnits", &TopRowFit::leftTakenUnits);
    d.field("rightTakenUnits", &TopRowFit::rightTakenUnits);
    d.field("gapUnits", &TopRowFit::gapUnits);
    d.field("swell", &TopRowFit::swell);
    d.field("rowTopUnits", &TopRowFit::rowTopUnits);
    d.field("underTopUnits", &TopRowFit::underTopUnits);
    d.field("underLeftUnits", &TopRowFit::underLeftUnits);
}

bool TopRowFit::fitsInRow(float widthUnits) const {
    const float width = RectTransform::of(*bar).sizeDelta().x * std::max(swell, 1.0f);
    // Centred on the screen, the bar's half must clear the wider of the two taken parts.
    const float half = widthUnits * 0.5f;
    return half - width * 0.5f >= leftTakenUnits + gapUnits && half + width * 0.5f <= widthUnits - rightTakenUnits - gapUnits;
}

void TopRowFit::start() { fit(); }

// After the frame's layout changes (a resized window), so the next picture has it in place.
void TopRowFit::lateUpdate() { fit(); }

void TopRowFit::fit() {
    const float scale = canvas->scaleFactor();
    const float widthUnits = scale > 0 ? canvas->layoutRect().width / scale : 0;
    RectTransform& rt = RectTransform::of(*bar);
    const Vec2 size = rt.sizeDelta();
    if (fitsInRow(widthUnits)) rt.place({0.5f, 1}, {0, -rowTopUnits}, size);
    else rt.place({0, 1}, {underLeftUnits, -underTopUnits}, size);
}

}
