#pragma once
// Flies an enemy aircraft (the Aircraft beside it) in an air battle: it circles the battle centre
// until the player comes within `chaseRange`, then turns after the player and fires its launcher
// whenever the player is inside its firing cone, as often as its level's tuning allows (see
// PilotTuning.h). With `fixedFloor` it never flies below the centre's height less `floorMargin`.
// The player comes from the game's CombatHooks::player. It steers the way a controller does, in
// the per-frame pass, and takes the aircraft's simple control (heading from its turn inputs).
#include "platform/core/Script.h"
#include "combat/PilotTuning.h"

namespace trelm {

class Aircraft;
class WeaponLauncher;

class EnemyPilot : public Script<EnemyPilot> {
public:
    static constexpr const char* kTypeName = "EnemyPilot";
    static void declare(Declare<EnemyPilot>& d);

    // Wired by the scene.
    Ref<GameObject> battleCenter;     // none: where the aircraft started
    bool fixedFloor = true;
    float floorMargin = 15.0f;        // metres below the centre it may go, with the fixed floor
    float orbitRadius = 150.0f;       // metres
    float orbitHeight = 20.0f;        // metres above the centre
    float chaseRange = 300.0f;        // metres at which it turns on the player
    float fireRange = 220.0f;         // metres within which it shoots
    float fireConeDegrees = 12.0f;    // how far off its nose the player may be for a shot
    int level = 1;                    // picks the tuning step
    Ref<WeaponLauncher> launcher;     // none: the first one on its object or below

    // The floor height it keeps above (meaningful with the fixed floor).
    float floorHeight() const;
    // Whether it is after the player now.
    bool chasing() const { return chasing_; }
    const PilotTuning& tuning() const { return pilotTuningFor(level); }

    void start() override;
    void update() override;

private:
    Vec3 centre() const;
    void steer(Vec3 goal, const PilotTuning& k);
    void shoot(const GameObject& player, const PilotTuning& k);

    Aircraft* craft_ = nullptr;
    Vec3 home_{0.0f};
    double lastShot_ = -1e9;
    bool chasing_ = false;
};

}
