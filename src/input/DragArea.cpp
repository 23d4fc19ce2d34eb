/*
 * Passes each drag event to the bindings in the order they were added.
 */
#include "input/DragArea.h"

namespace trelm {

void DragArea::onDrag(const PointerEventData& e) {
    for (const OpBinding& b : onDrag_) b.run(*this, Arg(e));
}

}
