#pragma once
// Drives an enemy car (the CarController beside it, inputs from code): it follows its patrol
// route round the roads until the first active object tagged `targetTag` comes within the
// tuning's chase range, then drives straight at it to ram it, holding the tuning's chase speed.
// Stuck against something (barely moving for `stuckSeconds` while it means to go), it backs off
// with the wheels turned the other way, then tries again. Having hit its target, it backs straight
// off for `backOffSeconds` and comes again, rather than pinning it and pushing it along.
#include <string>
#include <vector>

#include "platform/core/EnemyBrain.h"
#include "platform/core/Script.h"
#include "platform/packages/carphysics/DriverTuning.h"

namespace trelm {

class CarController;

class EnemyDriver : public Script<EnemyDriver>, public EnemyBrain {
public:
    static constexpr const char* kTypeName = "EnemyDriver";
    static void declare(Declare<EnemyDriver>& d);

    // Wired by the scene.
    std::string targetTag = "Player";
    std::vector<Vec3> patrol;       // points along the roads, driven in a loop; none: it waits
    float reachedMetres = 12.0f;    // how near a patrol point counts as reached
    float stuckSeconds = 1.5f;
    float reverseSeconds = 1.2f;
    float backOffSeconds = 1.5f;

    const DriverTuning& tuning() const { return tuning_; }
    void setTuning(const DriverTuning& t) { tuning_ = t; }
    bool chasing() const { return chasing_; }
    bool reversing() const { return reverseLeft_ > 0.0f; }

    // Held, it stands on the brake: a driver switched off would leave its last pedal behind.
    void holdStill(bool held) override;

    void start() override;
    void update() override;
    void onCollisionEnter(const Collision& collision) override;

private:
    void driveToward(Vec3 goal, float kmh);

    DriverTuning tuning_;
    CarController* car_ = nullptr;
    std::size_t nextPoint_ = 0;
    float slowFor_ = 0.0f;
    float reverseLeft_ = 0.0f;
    float reverseSteer_ = 0.0f;
    bool chasing_ = false;
};

}
