#pragma once
// A practice target: each click or tap on it deals 0 to 99 damage.
//
// The scene puts it on an object with a collider; a click reaches it as "OnMouseDown" (by name,
// from whatever casts the pointer into the world) or as a pointer press on the object.
#include "combat/Enemy.h"

namespace trelm {

class Block : public ComponentType<Block, Enemy> {
public:
    static constexpr const char* kTypeName = "Block";
    static void declare(Declare<Block>& d);

    static constexpr int kMaxDamage = 99;

    void OnMouseDown();

    void onPointerDown(const PointerEventData& e) override;
    std::uint32_t callbacks() const override { return Enemy::callbacks() | kPointerDown; }
};

}
