#pragma once
// A screen-space overlay: the root of a UI tree. Its units are scaled so that the reference
// resolution maps onto the screen, matching the width (weight 0), the height (1) or a blend.
// Canvases with a higher sorting order draw on top and are hit first; a canvas below another
// canvas is laid out as part of the outer one.
#include <cstdint>
#include <optional>

#include "platform/core/Declare.h"
#include "platform/core/Script.h"
#include "platform/render/RenderList.h"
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
        d.field("fitsSafeArea", &Canvas::fitsSafeArea_);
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
    // The screen size this canvas lies on, in pixels.
    Vec2 screenSize() const;
    // Whether its content keeps to the screen's safe area (the default); a canvas that places
    // things at projected world points (floating scores) spans the whole screen instead.
    bool fitsSafeArea() const { return fitsSafeArea_; }
    void setFitsSafeArea(bool fits) { fitsSafeArea_ = fits; }
    // The rectangle its content lays out in, in pixels from the top left: the UI system's safe
    // area, or the whole screen when it does not fit it or has a screen size of its own.
    UiRect layoutRect() const;
    // Pixels per canvas unit, from the size of the layout rectangle.
    float scaleFactor() const;
    void onEnable() override;
    void onDisable() override;

private:
    Vec2 reference_{1280.0f, 720.0f};
    float match_ = 0.0f;
    int sortingOrder_ = 0;
    std::optional<Vec2> screen_;
    bool fitsSafeArea_ = true;
};

}
