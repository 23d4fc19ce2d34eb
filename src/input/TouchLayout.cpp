/*
 * Works out how large a thumb is in pixels and how far a control set may grow to suit it.
 */
#include "input/TouchLayout.h"

#include <algorithm>
#include <cmath>

namespace trelm::touch {

float planningPpi(float reportedPpi, Vec2 screenPixels) {
    if (std::isfinite(reportedPpi) && reportedPpi >= kLeastBelievablePpi && reportedPpi <= kMostBelievablePpi)
        return reportedPpi;
    // An unbelievable density is replaced by treating the short side as that of the smallest
    // screen planned for.
    const float shortSide = std::max(1.0f, std::min(screenPixels.x, screenPixels.y));
    return shortSide / (kSmallestScreenMillimetres / 25.4f);
}

float thumbPixels(float ppi) { return kThumbMillimetres / 25.4f * ppi; }

float setScale(float setting, const SetExtent& extent, float thumbPx, float pixelsPerUnit, Vec2 canvasUnits,
               float topRowUnits, float shareAcross) {
    float f = std::isfinite(setting) && setting > 0 ? setting : 1.0f;
    // An 80 unit control at 1.5 pixels per unit is 120 pixels, so a 180 pixel thumb needs 1.5.
    if (extent.smallestControl > 0 && pixelsPerUnit > 0)
        f = std::max(f, thumbPx / (extent.smallestControl * pixelsPerUnit));
    // Grown past the room there is, the two corners' sets would meet or climb into the top row.
    float room = f;
    if (extent.across > 0) room = std::min(room, shareAcross * canvasUnits.x / extent.across);
    if (extent.up > 0) room = std::min(room, std::max(0.0f, canvasUnits.y - topRowUnits) / extent.up);
    // The room outranks the thumb size, but the factor stays above zero.
    return std::max(room, 0.1f);
}

}
