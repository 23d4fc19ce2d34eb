#include "platform/packages/traffic/PassManoeuvre.h"

#include <algorithm>
#include <vector>

#include "platform/packages/traffic/LaneRoute.h"
#include "platform/packages/traffic/PathSensor.h"

namespace trelm {
namespace {

constexpr float kRoomBeyondM = 10.0f;      // lane needed beyond an obstacle to pass it
constexpr float kLookAheadM = 40.0f;       // free road needed on the passing line beyond it
constexpr float kReturnBeforeEndM = 8.0f;  // back in lane this far before the junction
constexpr float kEdgeRateMs = 2.0f;        // how fast it edges sideways
constexpr float kClearHeightM = 1.0f;      // spheres that look for room, clear of the road surface

}

void PassManoeuvre::reset() {
    passing_ = false;
    offset_ = target_ = 0;
}

bool PassManoeuvre::step(const Car& car, const Tuning& t, const LaneRoute& route, const RoadNetwork& roads,
                         const Obstacle& ahead, bool queue, float blockedFor, float dt) {
    const Lane& here = roads.lane(route.lane());
    const float front = route.s() + car.frontFromRear;
    bool changed = false;
    if (passing_) {
        const bool outOfRoom = route.lane() != lane_ || here.length - front < kReturnBeforeEndM;
        if (outOfRoom || (route.s() > from_ && laneClear(car, route))) {
            passing_ = false;
            target_ = 0;
            changed = true;
        }
    } else if (blockedFor >= t.waitS && !queue && here.junction < 0 && ahead.found()) {
        const float obstacleAt = front + ahead.gap;
        if (obstacleAt + kRoomBeyondM < here.length && lineClear(car, route, -t.offsetM, ahead.gap + kLookAheadM)) {
            passing_ = true;
            lane_ = route.lane();
            from_ = obstacleAt;
            target_ = -t.offsetM;
            changed = true;
        }
    }
    const float step = kEdgeRateMs * dt;
    offset_ = offset_ < target_ ? std::min(offset_ + step, target_) : std::max(offset_ - step, target_);
    return changed;
}

// Nothing on the line `offset` metres right of the lane, from the bumper to `distance` beyond it.
bool PassManoeuvre::lineClear(const Car& car, const LaneRoute& route, float offset, float distance) {
    const Vec3 up(0.0f, car.sensorHeight, 0.0f);
    std::vector<Vec3> path{car.bumper};
    for (float d : {4.0f, distance * 0.5f, distance})
        path.push_back(route.pointAhead(car.frontFromRear + d, offset).position + up);
    return !senseAlong(car.world, path, car.halfWidth, car.body).found();
}

// Nothing in its own lane beside it or just ahead: the obstacle is behind it.
bool PassManoeuvre::laneClear(const Car& car, const LaneRoute& route) {
    const Vec3 up(0.0f, kClearHeightM, 0.0f);
    std::vector<Vec3> points;
    for (float d = -car.rearOverhang; d <= car.frontFromRear + 5.0f; d += 2.0f)
        points.push_back(route.pointAhead(std::max(d, 0.0f)).position + up);
    return clearAround(car.world, points, car.halfWidth, car.body);
}

}
