#pragma once
// The lock-on marker: a ring drawn over the enemy that the player's seeking launcher has locked,
// turning slowly and pulsing so it reads as alive; hidden while nothing is locked. The player
// comes from the game's CombatHooks::player, and any launcher on that body counts.
//
// The scene keeps one, anywhere; it builds its own sprite.
#include "platform/core/Script.h"

namespace trelm {

class SpriteRenderer;

class LockOnMarker : public Script<LockOnMarker> {
public:
    static constexpr const char* kTypeName = "LockOnMarker";
    static void declare(Declare<LockOnMarker>& d);

    Color color{1.0f, 0.2f, 0.15f, 0.95f};
    float sizeMetres = 9.0f;

    // The object marked now, or none.
    Ref<GameObject> marked() const { return marked_; }

    void start() override;
    void lateUpdate() override;

private:
    Ref<GameObject> sprite_;
    Ref<GameObject> marked_;
};

}
