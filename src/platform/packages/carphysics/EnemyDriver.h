#pragma once
// Drives an enemy car (the CarController beside it, inputs from code): it follows its patrol
// route round the roads until the first active object tagged `targetTag` comes within the
// tuning's chase range, then goes for it to ram it, holding the tuning's chase speed: straight at
// it while nothing built stands between them, else along the roads (`roads`, the shortest way
// from crossing to crossing) until it is in the open again.
// Another body just ahead (a fellow enemy, traffic) it steers round, and it stops short of one
// rather than push it on. Stuck (under 2 m made in `stuckSeconds` while it means to go, as when
// scraping along a wall), it backs off with the wheels turned the other way and tries again;
// stuck `giveUpSeconds` in all on one way (the straight line, or one street), it gives that way
// up for `closedSeconds` and takes another. Having hit its target, it backs straight off for
// `backOffSeconds` and comes again, rather than pinning it and pushing it along.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EnemyBrain.h"
#include "platform/core/Script.h"
#include "platform/packages/carphysics/DriverTuning.h"
#include "platform/packages/carphysics/RoadRoute.h"

namespace trelm {

class CarController;

class EnemyDriver : public Script<EnemyDriver>, public EnemyBrain {
public:
    static constexpr const char* kTypeName = "EnemyDriver";
    static void declare(Declare<EnemyDriver>& d);

    // Wired by the scene.
    std::string targetTag = "Player";
    std::vector<Vec3> patrol;       // points along the roads, driven in a loop; none: it waits
    std::shared_ptr<const RoadGraph> roads;  // none: it only ever goes straight at its target
    float reachedMetres = 12.0f;    // how near a patrol point or a crossing counts as reached
    float stuckSeconds = 1.5f;
    float reverseSeconds = 1.2f;
    float backOffSeconds = 1.5f;
    float giveUpSeconds = 3.0f;
    float closedSeconds = 12.0f;
    float lookEverySeconds = 0.2f;  // how often it looks whether the straight way is open
    float halfWidthMetres = 1.2f;   // what must be clear either side of the straight line
    float halfLengthMetres = 2.4f;  // from its middle to its nose

    const DriverTuning& tuning() const { return tuning_; }
    void setTuning(const DriverTuning& t) { tuning_ = t; }
    bool chasing() const { return chasing_; }
    bool reversing() const { return reverseLeft_ > 0.0f; }
    // Whether it is finding its way along the roads now, and the crossings it means to take.
    bool onRoads() const { return chasing_ && !straight_; }
    const std::vector<int>& route() const { return route_; }
    // Metres to another body just ahead at the last look; below 0 when there was none.
    float gapAhead() const { return blockerGap_; }
    // Ways given up on so far.
    int givenUp() const { return givenUp_; }

    // Held, it stands on the brake: a driver switched off would leave its last pedal behind.
    void holdStill(bool held) override;

    void start() override;
    void update() override;
    void onCollisionEnter(const Collision& collision) override;

private:
    struct Closed {
        ClosedStreet street;
        double until;
    };
    void chase(const GameObject& target, float kmh);
    // Whether nothing still stands on the line from the car to `goal`, looked at a few times a second.
    bool straightWayOpen(const GameObject& target);
    void plan(Vec3 to);
    void giveUp();
    void driveToward(Vec3 goal, float kmh);
    // Looks for another body just ahead, a few times a second.
    void senseAhead();
    void restartWindow();

    DriverTuning tuning_;
    CarController* car_ = nullptr;
    std::size_t nextPoint_ = 0;
    Vec3 windowStart_{0.0f};    // where it was when the look-back window began
    float windowSeconds_ = 0.0f;
    int goodWindows_ = 0;
    float reverseLeft_ = 0.0f;
    float reverseSteer_ = 0.0f;
    bool chasing_ = false;
    // Finding the way.
    bool straight_ = true;
    bool lineOpen_ = true;
    double nextLook_ = 0.0;
    double straightClosedUntil_ = -1.0;
    double nextPlan_ = 0.0;
    std::vector<int> route_;
    std::size_t routeAt_ = 0;   // the crossing of route_ it drives to now
    int lastNode_ = -1;         // the crossing it left last, -1 before the first
    int goalNode_ = -1;
    std::vector<Closed> closed_;
    float stuckOnWay_ = 0.0f;   // seconds stuck on the way it takes now
    long wayKey_ = -2;          // which way that is: -1 straight, else the street
    int givenUp_ = 0;
    double nextBlockerLook_ = 0.0;
    float blockerGap_ = -1.0f;  // metres to a body just ahead; below 0 none
    bool blockerRight_ = false;
};

}
