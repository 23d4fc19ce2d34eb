/*
 * Turns a press, by name or as a pointer event, into one random hit through TakeDamage.
 */
#include "combat/Block.h"

#include "platform/core/Random.h"

namespace trelm {

void Block::declare(Declare<Block>& d) {
    d.op("OnMouseDown", &Block::OnMouseDown);
}

// The upper bound is excluded, hence the + 1.
void Block::OnMouseDown() { TakeDamage(random().range(0, kMaxDamage + 1)); }

void Block::onPointerDown(const PointerEventData&) { OnMouseDown(); }

}
