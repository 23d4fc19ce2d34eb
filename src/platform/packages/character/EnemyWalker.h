#pragma once
// Walks an enemy robot (the CharacterMotor beside it, inputs from code) toward the first active
// object tagged `targetTag` once it is in sight range, stops at the tuning's distance to shoot,
// steps back when the target comes too near, and otherwise stands. While standing it turns to
// face the target. A dead motor stays where it fell.
#include <string>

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

    const WalkerTuning& tuning() const { return tuning_; }
    void setTuning(const WalkerTuning& t) { tuning_ = t; }

    // Held, it stands where it is.
    void holdStill(bool held) override;

    void start() override;
    void update() override;

private:
    WalkerTuning tuning_;
    CharacterMotor* motor_ = nullptr;
};

}
