#pragma once
// A traffic car. It keeps to its lane, chooses a turn at each junction and waits there while a
// car on a crossing path is across, keeps its distance to whatever is ahead and stops short of
// it, and after standing behind something that is not traffic for blockedWaitS drives round it
// on the left. It drives the RaycastVehicle and Rigidbody beside it directly (engine force,
// brakes and a steering angle), at the physics rate; the wheel parts follow once per frame.
#include <limits>
#include <memory>
#include <vector>

#include "platform/core/CheckedList.h"
#include "platform/core/Script.h"
#include "platform/packages/traffic/JunctionClaims.h"
#include "platform/packages/traffic/LaneRoute.h"
#include "platform/packages/traffic/PassManoeuvre.h"
#include "platform/physics/WheelPoser.h"

namespace trelm {

class Collider;
class RaycastVehicle;
class Rigidbody;
class TrafficRoads;

class TrafficCar : public Script<TrafficCar> {
public:
    static constexpr const char* kTypeName = "TrafficCar";
    static void declare(Declare<TrafficCar>& d);

    // Scene-set tuning.
    float cruiseSpeedMs = 11.0f;   // on a free street, about 40 km/h
    float maxAccelMs2 = 2.0f;      // pulling away
    float comfortBrakeMs2 = 3.0f;  // the braking it plans with
    float maxBrakeMs2 = 8.0f;      // the hardest it brakes
    float cornerAccelMs2 = 2.5f;   // sideways pull it takes a bend with
    float minGapM = 2.5f;          // to traffic ahead when standing
    float obstacleGapM = 8.0f;     // to anything else ahead when standing: room to drive round it
    float timeGapS = 1.2f;         // headway when moving
    float senseRangeM = 36.0f;     // road ahead it looks along
    float sensorHeightM = 0.7f;    // above the road
    float maxSteerDeg = 35.0f;
    float lengthM = 4.5f;          // bumper to bumper, centred on the object
    float widthM = 1.8f;
    float blockedWaitS = 3.0f;     // standing behind an obstacle before driving round it
    float passOffsetM = 4.0f;      // left of its lane while passing
    float passSpeedMs = 4.0f;      // while passing
    // Model parts that show the wheels, and the vehicle wheel each one follows.
    CheckedList<Ref<GameObject>> wheelObjects;
    CheckedList<int> wheelOfObject;

    // Adds a model part that shows wheel `wheel` of the vehicle.
    void addWheelObject(GameObject& object, int wheel);

    // Puts the car on lane `lane` of `roads` with its middle `s` metres along it, facing along
    // the lane at `speedMs`, and drives on from there. The car's object should be active.
    void placeOnLane(std::shared_ptr<TrafficRoads> roads, int lane, float s, float speedMs = 0);
    // Leaves the roads: lets go of any junction and stands on its brakes.
    void leaveRoads();

    // Whether it is on a lane of its roads (false when it has none, or was pushed off them).
    bool onRoads() const { return roads_ && !route_.empty(); }
    // The lane it is on (-1 off the roads), and where its rear axle is against it.
    int lane() const { return route_.lane(); }
    float laneDistanceM() const { return route_.s(); }
    float laneLateralM() const { return route_.lateral(); }
    // The lanes it has chosen after this one.
    const LaneRoute& route() const { return route_; }
    // Metres from its bumper to the obstacle ahead seen in the last step; infinite when none.
    float gapAheadM() const { return gap_; }
    // Standing at a junction while a car on a crossing path is across.
    bool waitingAtJunction() const { return claims_.waiting(); }
    // How long it has been standing behind an obstacle.
    float blockedSeconds() const { return blockedFor_; }
    // Driving round an obstacle.
    bool passing() const { return pass_.passing(); }
    // Speed along its nose, m/s.
    float speedMs() const;
    TrafficRoads* roads() const { return roads_.get(); }

    void start() override;
    void fixedUpdate() override;
    void lateUpdate() override;
    void onDisable() override;

private:
    bool followRoads(Vec3 rear, Vec2 heading, float speed);
    JunctionClaims::Car claimant(float speed) const;
    static bool isTraffic(const Collider& c);
    float desiredSpeed() const;
    void drive(float accel, float steerDeg, float speed);
    void measureAxles();
    float frontFromRear() const { return 0.5f * lengthM - rearAxleM_; }

    // Runtime state, not declared, so a clone starts off the roads.
    std::shared_ptr<TrafficRoads> roads_;
    LaneRoute route_;
    JunctionClaims claims_;
    PassManoeuvre pass_;
    float gap_ = std::numeric_limits<float>::infinity();
    float blockedFor_ = 0;
    bool axlesMeasured_ = false;
    float rearAxleM_ = -1.4f;  // along the body's +Z from its middle
    float wheelbaseM_ = 2.8f;
    WheelPoser wheels_;  // the wheel objects onto the wheels, each frame
};

}
