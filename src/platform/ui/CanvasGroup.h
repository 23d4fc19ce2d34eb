#pragma once
// Fades, locks or lets clicks through a whole subtree. Groups multiply down the hierarchy: the
// alphas multiply, and interaction and hits need every group above to allow them. A group whose
// alpha comes to 0 hides its subtree from drawing and from hits alike.
#include "platform/core/Declare.h"
#include "platform/core/Script.h"
#include "platform/ui/UiComponent.h"

namespace trelm {

class CanvasGroup : public ComponentType<CanvasGroup, UiComponent> {
public:
    static constexpr const char* kTypeName = "CanvasGroup";
    static void declare(Declare<CanvasGroup>& d) {
        d.field("alpha", &CanvasGroup::alpha_);
        d.field("interactable", &CanvasGroup::interactable_);
        d.field("blocksRaycasts", &CanvasGroup::blocksRaycasts_);
    }

    UiRole uiRole() const override { return UiRole::Group; }

    // Opacity of the subtree; set values are clamped to 0..1.
    float alpha() const { return alpha_; }
    void setAlpha(float a);
    // Whether controls in the subtree respond.
    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }
    // Whether the subtree can be hit at all; off lets the pointer through to what lies below.
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void setBlocksRaycasts(bool on) { blocksRaycasts_ = on; }

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

}
