#pragma once
// Lays the bus's or the robot's cannon on the nearest enemy it can see in the front half of the
// body's view, turning it at a gun's pace rather than snapping, and lets its launcher lock only
// that target, so a shot goes where the lock ring is drawn. An enemy hidden behind a wall is not
// a target; with none in reach the cannon swings back to straight ahead and nothing is marked.
#include "platform/core/Script.h"

namespace trelm {

class WeaponLauncher;

class CannonAim : public Script<CannonAim> {
public:
    static constexpr const char* kTypeName = "CannonAim";
    static void declare(Declare<CannonAim>& d);

    // Wired by the scene: the cannon, whose object is the barrel that turns.
    Ref<WeaponLauncher> cannon;
    float rangeMetres = 120.0f;
    float layOnDegPerSecond = 140.0f;
    float lockConeDeg = 6.0f;  // how close the barrel must point before the launcher locks

    // The enemy the cannon is turning to, or none.
    Ref<GameObject> target() const { return target_; }
    // Whether a straight line from the barrel to `enemy` is clear of everything but the enemy
    // (and the body carrying the cannon).
    bool inSight(const GameObject& enemy) const;

    void start() override;
    void update() override;

private:
    GameObject* choose() const;

    Ref<GameObject> target_;
};

}
