#pragma once
// The junction connectors one car has taken. It takes the next one once it comes within braking
// distance of the junction, when no car holds a connector across its path (or when it could no
// longer stop before it), and lets go of each once its tail is off it.
#include <limits>
#include <vector>

namespace trelm {

class LaneRoute;
class TrafficRoads;

class JunctionClaims {
public:
    // Where the car is against its route (which tracks its rear axle), and how it brakes.
    struct Car {
        float frontFromRear;  // metres from the rear axle to the front bumper
        float rearOverhang;   // metres from the rear axle to the rear bumper
        float speed;          // m/s along its nose
        float comfortBrake;   // m/s² it plans to brake with
    };

    // Before the car drives on along `route`: takes what it may, and returns how far its bumper
    // may still go before a junction it must wait at (infinite when it may go on).
    float approach(TrafficRoads& roads, const LaneRoute& route, const Car& car);
    // Lets go of the connectors the car's tail has left.
    void releaseBehind(TrafficRoads& roads, const LaneRoute& route, const Car& car);
    // Lets go of everything (no roads: forgets it held anything).
    void releaseAll(TrafficRoads* roads);

    // Standing (or about to) at a junction's edge while another car crosses its path.
    bool waiting() const { return waiting_; }
    const std::vector<int>& held() const { return held_; }

private:
    void take(TrafficRoads& roads, int connector);
    bool holds(int connector) const;

    std::vector<int> held_;
    bool waiting_ = false;
};

}
