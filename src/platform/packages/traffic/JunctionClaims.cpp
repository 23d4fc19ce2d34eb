#include "platform/packages/traffic/JunctionClaims.h"

#include <algorithm>

#include "platform/packages/traffic/LaneRoute.h"
#include "platform/packages/traffic/TrafficRoads.h"

namespace trelm {
namespace {

constexpr float kCommitMarginM = 4.0f;  // takes a junction this much before it must brake for it
constexpr float kForceEnterM = 0.5f;    // closer than this to a junction it can no longer stop
constexpr float kStopShortM = 1.0f;     // stands this far before a junction's edge
constexpr float kTailClearM = 0.5f;     // past a connector's end by this, the tail is off it

}

bool JunctionClaims::holds(int connector) const {
    return std::find(held_.begin(), held_.end(), connector) != held_.end();
}

void JunctionClaims::take(TrafficRoads& roads, int connector) {
    roads.hold(connector, this);
    if (!holds(connector)) held_.push_back(connector);
}

float JunctionClaims::approach(TrafficRoads& roads, const LaneRoute& route, const Car& car) {
    constexpr float kGoOn = std::numeric_limits<float>::infinity();
    waiting_ = false;
    if (route.empty()) return kGoOn;
    const RoadNetwork& net = roads.network();
    // On a connector it has the junction, whatever it found there.
    if (net.lane(route.lane()).junction >= 0) take(roads, route.lane());
    const int next = route.lane(1);
    if (next < 0 || net.lane(next).junction < 0 || holds(next)) return kGoOn;
    const float toEdge = route.toEndOf(0) - car.frontFromRear;
    const float v = std::max(car.speed, 0.0f);
    if (toEdge > v * v / (2.0f * car.comfortBrake) + kCommitMarginM) return kGoOn;
    if (roads.isFree(next, this) || toEdge < kForceEnterM) {
        take(roads, next);
        return kGoOn;
    }
    waiting_ = true;
    return toEdge - kStopShortM;
}

void JunctionClaims::releaseBehind(TrafficRoads& roads, const LaneRoute& route, const Car& car) {
    std::erase_if(held_, [&](int c) {
        for (std::size_t i = 0; i < route.size(); ++i)
            if (route.lane(i) == c) return false;
        const Lane& l = roads.network().lane(c);
        const bool tailOn =
            std::find(l.next.begin(), l.next.end(), route.lane()) != l.next.end() && route.s() < car.rearOverhang + kTailClearM;
        if (tailOn) return false;
        roads.release(c, this);
        return true;
    });
}

void JunctionClaims::releaseAll(TrafficRoads* roads) {
    if (roads)
        for (int c : held_) roads->release(c, this);
    held_.clear();
    waiting_ = false;
}

}
