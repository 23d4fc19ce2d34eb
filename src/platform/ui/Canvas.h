#pragma once
// A screen-space overlay: the root of a UI tree. Its units are scaled so that the reference
// resolution maps onto the screen, matching the width (weight 0), the height (1) or a blend.
// Canvases with a higher sorting order draw on top and are hit first; a canvas below another
// canvas is laid out as part of the outer one.
#include <cstdint>
#include <optional>

#include "platform/core/Declare.h"
#include "platform/core/Script.h"
#include "platform/ui/UiComponent.h"

namespace trelm {

class Canvas : public ComponentType<Canvas, UiComponent> {
public:
    static constexpr const char* kTypeName = "Canvas";
    static void declare(Declare<Canvas>& d) {
        d.field("sortingOrder", &Canvas::sortingOrder_);
        d.field("matchWidthOrHeight", &Canvas::match_);
        d.value("referenceResolution", &Canvas::reference_);
        d.value("screenSize", &Canvas::screen_);
    }

    UiRole uiRole() const override { return UiRole::Canvas; }

    // The screen size the layout was made for, in canvas units.
    Vec2 referenceResolution() const { return reference_; }
    void setReferenceResolution(Vec2 r) { reference_ = r; }
    // 0 matches the width, 1 the height; clamped to 0..1.
    float matchWidthOrHeight() const { return match_; }
    void setMatchWidthOrHeight(float w);
    // Higher draws on top and is hit first.
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }
    // Gives this canvas its own screen size instead of the UI system's.
    void setScreenSize(Vec2 pixels) { screen_ = pixels; }
    // The screen size this canvas lays out on, in pixels.
    Vec2 screenSize() const;
    // Pixels per canvas unit.
    float scaleFactor() const;
    void onEnable() override;
    void onDisable() override;

private:
    Vec2 reference_{1280.0f, 720.0f};
    float match_ = 0.0f;
    int sortingOrder_ = 0;
    std::optional<Vec2> screen_;
};

}
