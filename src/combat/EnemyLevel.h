#pragma once
// Holds an enemy's brains (its driver, walker and gunners: every EnemyBrain on it) still while the
// level is not under way: during the briefing, a pause, and after a win or a loss. Their tuning
// for the level comes with the enemy, from its kind in the enemy table (buildEnemy).
// A robot enemy whose character health has run out is left where it fell: its brains stop, it
// is retagged "Untagged" (as a dead vehicle is), so it is neither counted by spawners nor locked
// on to, and it is removed a few seconds later.
//
// The scene puts it on each enemy template beside its brains.
#include "platform/core/Script.h"

namespace trelm {

class EnemyLevel : public Script<EnemyLevel> {
public:
    static constexpr const char* kTypeName = "EnemyLevel";

    static constexpr float kFallenSeconds = 5;  // a dead robot lies this long before it goes

    // Whether the level is under way: started, not paused, neither won nor lost.
    static bool underWay(Engine& engine);
    // Whether a level is loaded but not under way, so the player's guns hold their fire too
    // (without a level controller, in a bare test world, they fire freely).
    static bool holdsFire(Engine& engine);

    void start() override;
    void update() override;

private:
    void setBrains(bool on);

    bool on_ = true;
    bool fallen_ = false;
};

}
