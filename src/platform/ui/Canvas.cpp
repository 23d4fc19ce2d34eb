/*
 * Picks a canvas's layout rectangle, derives its pixel scale from that rectangle, and registers
 * the canvas with the UI system while enabled.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/ui/UiSystem.h"

namespace trelm {
void Canvas::setMatchWidthOrHeight(float w) { match_ = std::clamp(w, 0.0f, 1.0f); }

// With neither its own size nor a UI system, the reference size stands in, so the scale comes out
// as 1.
Vec2 Canvas::screenSize() const {
    if (screen_) return *screen_;
    if (const UiSystem* ui = engine().findService<UiSystem>()) return ui->screenSize();
    return reference_;
}

UiRect Canvas::layoutRect() const {
    if (!screen_ && fitsSafeArea_)
        if (const UiSystem* ui = engine().findService<UiSystem>()) return ui->safeRect();
    const Vec2 screen = screenSize();
    return {0, 0, screen.x, screen.y};
}

float Canvas::scaleFactor() const {
    const UiRect area = layoutRect();
    const Vec2 screen(area.width, area.height);
    // A zero or negative size would feed infinities or NaN through the logarithms below.
    if (reference_.x <= 0 || reference_.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
    // Blending in log space keeps the scale symmetric: twice as wide and half as tall at weight
    // 0.5 gives 1, not 1.25.
    const float logW = std::log2(screen.x / reference_.x);
    // 2560x720 against 1280x720 gives logs 1 and 0, so weight 0.5 yields 2^0.5, about 1.41.
    const float logH = std::log2(screen.y / reference_.y);
    return std::exp2(logW + (logH - logW) * match_);
}

void Canvas::onEnable() { engine().service<UiSystem>().addCanvas(*this); }

void Canvas::onDisable() {
    if (UiSystem* ui = engine().findService<UiSystem>()) ui->removeCanvas(*this);
}

}
