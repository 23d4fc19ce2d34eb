/*
 * Follows a body along a queue of lanes whose front is the one it is on. track moves the position
 * and drops lanes left behind; toEndOf and pointAhead measure from that position, so they are as
 * fresh as the last track or start.
 */
#include "platform/packages/traffic/LaneRoute.h"

#include <algorithm>

namespace trelm {

void LaneRoute::start(const RoadNetwork& roads, int lane, float s) {
    roads_ = &roads;
    const Lane& l = roads.lane(lane);
    lanes_.assign(1, lane);
    s_ = glm::clamp(s, 0.0f, l.length);
    lateral_ = offLane_ = 0;
}

void LaneRoute::clear() {
    lanes_.clear();
    s_ = lateral_ = offLane_ = 0;
}

int LaneRoute::track(Vec3 p) {
    if (lanes_.empty()) return 0;
    traffic::LaneProjection here = traffic::project(at(0).points, at(0).lengths, p);
    int left = 0;
    // Lanes meet end to start, so once past the end the next lane measures the point better.
    while (lanes_.size() > 1 && here.s >= at(0).length - 1e-3f) {
        const traffic::LaneProjection next = traffic::project(at(1).points, at(1).lengths, p);
        // The next lane may measure up to half a metre worse and still take over, so a small gap
        // or sideways drift at the joint doesn't hold the route back.
        if (next.distance > here.distance + 0.5f) break;
        lanes_.erase(lanes_.begin());
        here = next;
        ++left;
    }
    s_ = here.s;
    lateral_ = here.lateral;
    offLane_ = here.distance;
    return left;
}

float LaneRoute::toEndOf(std::size_t i) const {
    if (lanes_.empty()) return 0.0f;
    float d = at(0).length - s_;
    for (std::size_t k = 1; k <= i && k < lanes_.size(); ++k) d += at(k).length;
    return d;
}

traffic::LanePoint LaneRoute::pointAhead(float ahead, float offset) const {
    traffic::LanePoint lp;
    if (lanes_.empty()) return lp;
    float s = s_ + std::max(ahead, 0.0f);
    std::size_t i = 0;
    // With lanes of 30 m and 12 m, s_ = 25 and ahead = 10, this lands 5 m into the second. Past
    // the last lane, pointAlong clamps to its end.
    while (i + 1 < lanes_.size() && s > at(i).length) {
        s -= at(i).length;
        ++i;
    }
    lp = traffic::pointAlong(at(i).points, at(i).lengths, s);
    const Vec2 side = traffic::rightOf(lp.direction) * offset;
    lp.position += Vec3(side.x, 0.0f, side.y);
    return lp;
}

}
