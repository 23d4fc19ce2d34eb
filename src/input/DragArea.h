#pragma once
// A touch area: every drag that starts on its element runs its bindings with the drag's event
// data, so a script elsewhere (a camera's touch pad) turns as the finger moves. The element
// needs a graphic that catches the pointer (an image, which may be clear).
#include <vector>

#include "platform/core/Script.h"
#include "platform/ui/OpBinding.h"

namespace trelm {

class DragArea : public Script<DragArea> {
public:
    static constexpr const char* kTypeName = "DragArea";
    static void declare(Declare<DragArea>& d) { d.custom(bindingListField("onDrag", &DragArea::onDrag_)); }

    // Adds a binding run on each drag, after the earlier ones; its operation takes the event data.
    void addBinding(OpBinding b) { onDrag_.push_back(std::move(b)); }

    void onDrag(const PointerEventData& e) override;

private:
    std::vector<OpBinding> onDrag_;
};

}
