#pragma once
// Flies an enemy aircraft (the Aircraft beside it) in an air battle: it circles the battle centre
// until the player comes within `chaseRange`, then turns after the player and fires its launcher
// whenever the player is inside its firing cone, as often as its tuning allows (PilotTuning.h;
// the game sets it by level). With `fixedFloor` it never flies below the centre's height less
// `floorMargin`, but for its attack runs: a player well below it (a bus on the road, the robot, a
// low flying bus) it dives on, nose down so the player sits in its cone, down to `pullUpMetres`
// over the player, then pulls up above the floor, flies on and turns for the next run. Among
// towers it first flies, over the floor, to a point with a clear line down the street onto the
// player, and dives from there.
// The player comes from the game's CombatHooks::player. It steers the way a controller does, in
// the per-frame pass, and takes the aircraft's simple control (heading from its turn inputs).
#include "platform/core/Script.h"
#include "platform/packages/flight/PilotTuning.h"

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
    float lowMetres = 15.0f;          // a player this far below it is a ground target
    float pullUpMetres = 14.0f;       // how low over a ground target a run goes
    float breakMetres = 45.0f;        // how near (across the ground) a run comes before pulling up
    float extendMetres = 260.0f;      // how far the pull-up takes it before the next run
    float runStartMetres = 160.0f;    // how far out it lines up a run among towers
    float wingMetres = 4.5f;          // half its span, for seeing scenery ahead
    int runBurstRounds = 3;           // rounds of each shot on an attack run
    Ref<WeaponLauncher> launcher;     // none: the first one on its object or below

    // The floor height it keeps above (meaningful with the fixed floor).
    float floorHeight() const;
    // Whether it is after the player now.
    bool chasing() const { return chasing_; }
    // Whether it is diving on a ground target now, or pulling up from a run.
    bool diving() const { return phase_ == Phase::Dive; }
    bool pullingUp() const { return phase_ == Phase::PullUp; }
    const PilotTuning& tuning() const { return tuning_; }
    void setTuning(const PilotTuning& t) { tuning_ = t; }

    void start() override;
    void update() override;

private:
    enum class Phase { Fight, Dive, PullUp };
    Vec3 centre() const;
    // Where to fly for the player now: straight at it, or the point of an attack run.
    Vec3 attackGoal(const GameObject& player);
    void steer(Vec3 goal, const PilotTuning& k, float floor, bool goalOverFloor);
    // Still scenery over `floor` within a few seconds of flight, under the nose or a wing tip.
    bool sceneryAhead(float floor) const;
    // Nothing still stands between it and the player; clearWay asks at most ten times a second.
    bool clearShotAt(const GameObject& player) const;
    bool clearWay(const GameObject& player);
    // Where to fly in a fight at its own height: at the target, or out of a turn it cannot make.
    Vec3 dogfight(Vec3 target);
    // Where to line up a run on `target` with a clear line down onto it; the target itself when
    // no such place is found.
    Vec3 runStart(Vec3 target);
    void shoot(const GameObject& player, const PilotTuning& k);

    PilotTuning tuning_;
    Aircraft* craft_ = nullptr;
    Vec3 home_{0.0f};
    double lastShot_ = -1e9;
    bool chasing_ = false;
    Phase phase_ = Phase::Fight;
    int burstLeft_ = 0;
    double nextLook_ = 0.0;
    bool climbing_ = false;  // scenery ahead, at the last look
    double nextWayLook_ = 0.0;
    bool clearWay_ = true;
    Vec3 pullUpTo_{0.0f};
    double pullUpEnds_ = 0.0;
    double nextRunLook_ = 0.0;
    bool extending_ = false;
    Vec3 runTarget_{0.0f};
    Vec3 runStart_{0.0f};
};

}
