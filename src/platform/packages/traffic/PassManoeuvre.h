#pragma once
// Driving round something that blocks a car's lane and does not move off: once the car has
// stood behind it long enough, it edges out to the left if the line there is clear well ahead,
// and back into its lane once that is clear beside and just ahead of it. A pass ends early when
// the lane runs out (the junction comes) or the car leaves the lane it started on.
#include "platform/core/Math.h"

namespace trelm {

class LaneRoute;
class PhysicsWorld;
class RoadNetwork;
class Rigidbody;
struct Obstacle;

class PassManoeuvre {
public:
    // The car as the manoeuvre needs it; its route tracks its rear axle.
    struct Car {
        PhysicsWorld& world;
        const Rigidbody* body;
        Vec3 bumper;          // the middle of its front bumper, at sensor height
        float frontFromRear;  // metres from the rear axle to the front bumper
        float rearOverhang;   // metres from the rear axle to the rear bumper
        float halfWidth;
        float sensorHeight;   // of its rays above the road
    };
    struct Tuning {
        float waitS;          // standing behind an obstacle this long before passing it
        float offsetM;        // to the left of the lane while passing
    };

    // One physics step. `ahead` is what the car sees, `queue` whether that is traffic (never
    // passed), `blockedFor` how long it has stood behind it. Returns true when a pass began or
    // ended this step (the car starts counting its blocked time afresh).
    bool step(const Car& car, const Tuning& t, const LaneRoute& route, const RoadNetwork& roads, const Obstacle& ahead,
              bool queue, float blockedFor, float dt);
    // Back in lane at once (the car was placed afresh or lost its lane).
    void reset();

    bool passing() const { return passing_; }
    // Metres right of the lane the car steers for now (negative: left), and the line it is
    // making for, which it looks along.
    float offset() const { return offset_; }
    float target() const { return target_; }

private:
    static bool lineClear(const Car& car, const LaneRoute& route, float offset, float distance);
    static bool laneClear(const Car& car, const LaneRoute& route);

    bool passing_ = false;
    int lane_ = -1;       // the lane it began on
    float from_ = 0;      // lane distance past which the obstacle lies
    float offset_ = 0;
    float target_ = 0;
};

}
