#pragma once
// Shared by the controls a player operates (buttons, sliders): the interactable flag, the groups
// above that may lock it, and the colour tint laid over its target graphic.
#include "platform/core/Declare.h"
#include "platform/core/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"

namespace trelm {

class Selectable : public PointerHandler {
public:
    // Its own flag; a locked control still takes the pointer but does not act.
    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }
    // Its own flag and every enabled canvas group above (and on it) allowing interaction.
    bool isInteractable() const;

    // The graphic that shows the tint; none means the graphic on the same object.
    void setTargetGraphic(Graphic* g) { targetGraphic_ = Ref<Graphic>(g); }
    Graphic* targetGraphic() const;
    // Tints for the normal, pressed and not-interactable states.
    void setColors(Color normal, Color pressed, Color disabled);
    // How far the not-interactable state drains the target's colour to grey (0 to 1).
    void setDisabledDesaturation(float amount) { disabledDesaturation_ = amount; }
    float disabledDesaturation() const { return disabledDesaturation_; }
    // The tint for the current state; `groupsAllow` is what the groups above allow.
    Color currentTint(bool groupsAllow) const;
    // Lays the current tint over the target graphic.
    void applyTint(bool groupsAllow);
    // Held down by a pointer right now.
    bool pressed() const { return pressedBy_ != 0; }

    void onPointerDown(const PointerEventData& e) override;
    void onPointerUp(const PointerEventData& e) override;
    void onDisable() override;
    // Tints the target graphic for what the groups above allow this frame.
    void beforeDraw(const UiNode& node) override { applyTint(node.interactable); }

    // The settings every control shares (a copy is not pressed, whatever the original was).
    template <class T>
    static void declareBase(Declare<T>& d) {
        d.field("interactable", &Selectable::interactable_);
        d.field("targetGraphic", &Selectable::targetGraphic_);
        d.field("normalColor", &Selectable::normal_);
        d.field("pressedColor", &Selectable::pressedColor_);
        d.field("disabledColor", &Selectable::disabled_);
        d.field("disabledDesaturation", &Selectable::disabledDesaturation_);
    }

protected:
    Selectable() = default;

    bool interactable_ = true;
    Ref<Graphic> targetGraphic_;

private:
    Color normal_{1, 1, 1, 1};
    Color pressedColor_{0.784f, 0.784f, 0.784f, 1};
    // Locked reads as locked but stays solid: drained to grey and darkened, never see-through, so
    // its label keeps a plate behind it whatever the scene shows.
    Color disabled_{0.72f, 0.72f, 0.72f, 1};
    float disabledDesaturation_ = 1.0f;
    int pressedBy_ = 0;  // pointers holding it
};

}
