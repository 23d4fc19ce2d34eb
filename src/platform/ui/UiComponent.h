#pragma once
// Base of every UI engine component. The layout walk visits many objects per pointer event, so
// each component says what role it plays instead of being probed with a cast per role.
#include "platform/core/Component.h"
#include "platform/ui/UiNode.h"

namespace trelm {

enum class UiRole { Rect, Canvas, Group, Graphic, Handler };

class UiComponent : public Component {
public:
    // What the layout walk should treat this component as.
    virtual UiRole uiRole() const = 0;
    // Each drawn frame, before the object's graphics are listed: a chance to update their look.
    virtual void beforeDraw(const UiNode& node) { (void)node; }

protected:
    UiComponent() = default;
};

}
