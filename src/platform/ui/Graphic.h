#pragma once
// Something a UI element draws: a colour, whether it catches the pointer, and the tint and
// desaturation a selectable lays over it (pressed, not interactable).
#include <vector>

#include "platform/core/Declare.h"
#include "platform/core/Script.h"
#include "platform/ui/UiComponent.h"
#include "platform/ui/UiDrawItem.h"
#include "platform/ui/UiNode.h"

namespace trelm {

class Graphic : public UiComponent {
public:
    UiRole uiRole() const override { return UiRole::Graphic; }

    // The element's colour; drawn multiplied by the tint.
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    // Whether the pointer can hit this graphic (and so the element it sits on).
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool on) { raycastTarget_ = on; }
    // The tint a selectable lays over the colour; white leaves it as it is.
    Color tint() const { return tint_; }
    void setTint(Color c) { tint_ = c; }
    // How far a selectable drains the colour towards its own grey before tinting: 0 leaves it,
    // 1 is grey of the same brightness (a locked control).
    float desaturation() const { return desaturation_; }
    void setDesaturation(float amount) { desaturation_ = amount; }
    // The colour as drawn: colour, drained by the desaturation, times tint.
    Color drawnColor() const;

    // Appends what this graphic draws for an element laid out as `node`.
    virtual void emit(const UiNode& node, std::vector<UiDrawItem>& out) const = 0;

    // The settings every graphic shares; the tint is laid over it each frame, so it is not one.
    template <class T>
    static void declareBase(Declare<T>& d) {
        d.field("color", &Graphic::color_);
        d.field("raycastTarget", &Graphic::raycastTarget_);
    }

protected:
    Graphic() = default;

    Color color_{1, 1, 1, 1};
    bool raycastTarget_ = true;
    Color tint_{1, 1, 1, 1};
    float desaturation_ = 0.0f;
};

}
