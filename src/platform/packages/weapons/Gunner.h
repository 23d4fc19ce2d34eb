#pragma once
// Shoots a ground enemy's launcher (an enemy car's turret, a robot's arm gun) at the player: its
// gun swings toward the player at the tuning's rate and fires whenever the player is in range,
// in sight (no solid scenery on the line) and within `fireConeDegrees` of where the gun points,
// as often as its tuning allows (GunnerTuning.h; the game sets it by kind and level). The player comes from the
// game's CombatHooks::player; a launcher switched off (out of the game's range) stays quiet.
#include "platform/core/EnemyBrain.h"
#include "platform/core/Script.h"
#include "platform/packages/weapons/GunnerTuning.h"

namespace trelm {

class WeaponLauncher;

class Gunner : public Script<Gunner>, public EnemyBrain {
public:
    static constexpr const char* kTypeName = "Gunner";
    static void declare(Declare<Gunner>& d);

    // Wired by the scene.
    float fireConeDegrees = 10.0f;
    Ref<WeaponLauncher> launcher;  // none: the first one on its object or below
    Ref<GameObject> turret;        // swung toward the player; none: the gun is aimed each shot

    const GunnerTuning& tuning() const { return tuning_; }
    void setTuning(const GunnerTuning& t) { tuning_ = t; }
    // Whether it had the player in range and sight at its last look.
    bool engaged() const { return engaged_; }

    void holdStill(bool held) override { setEnabled(!held); }

    void start() override;
    void update() override;

private:
    bool inSight(Vec3 from, const GameObject& player) const;

    GunnerTuning tuning_;
    Vec3 aim_{0, 0, 1};
    double lastShot_ = -1e9;
    bool engaged_ = false;
};

}
