#pragma once
// Walks an enemy robot (the CharacterMotor beside it, inputs from code) toward the first active
// object tagged `targetTag` once it is in sight range, stops at the tuning's distance to shoot,
// steps back when the target comes too near, and otherwise stands. While standing it turns to
// face the target. A dead motor stays where it fell. With a building between it and the target,
// it walks by way of the `waypoints` (the crossings of the streets): to the one it can see that
// makes the shortest walk to the target, looked up again twice a second.
#include <string>
#include <vector>

#include "platform/core/EnemyBrain.h"
#include "platform/core/Script.h"
#include "platform/packages/character/WalkerTuning.h"

namespace trelm {

class CharacterMotor;

class EnemyWalker : public Script<EnemyWalker>, public EnemyBrain {
public:
    static constexpr const char* kTypeName = "EnemyWalker";
    static void declare(Declare<EnemyWalker>& d);

    std::string targetTag = "Player";
    std::vector<Vec3> waypoints;  // where streets cross; none: it walks straight at the target
    float lookEverySeconds = 0.5f;

    // Whether it is walking round something by way of a waypoint now.
    bool detouring() const { return detour_ >= 0; }

    const WalkerTuning& tuning() const { return tuning_; }
    void setTuning(const WalkerTuning& t) { tuning_ = t; }

    // Held, it stands where it is.
    void holdStill(bool held) override;

    void start() override;
    void update() override;

private:
    WalkerTuning tuning_;
    // Whether nothing still stands on the line between two points at its chest.
    bool clear(Vec3 from, Vec3 to) const;
    void lookForAWay(Vec3 target);

    CharacterMotor* motor_ = nullptr;
    double nextLook_ = 0.0;
    int detour_ = -1;       // the waypoint it walks to, -1 straight at the target
    int lastReached_ = -1;
};

}
