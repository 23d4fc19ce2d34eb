/*
 * Builds a road graph in which lanes and junctions refer to each other by index, then answers
 * questions about it. Junctions come first, since streets and connectors name them; addStreet()
 * records its lanes as arriving and leaving, and finish() turns those lists into connector lanes,
 * measures every lane and works out which connectors conflict. Building calls throw once finish()
 * has run. pointOn(), nearestLane() and chooseNext() read the lengths that finish() fills in, so
 * they belong after it.
 */
#include "platform/packages/traffic/RoadNetwork.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/ContentError.h"

namespace trelm {
namespace {

using traffic::flat;

constexpr int kTurnSegments = 8;
constexpr float kHeadingCos = 0.5f;  // cos 60 degrees

// The last two points give the direction, which is why addLane() insists on two; the result is not
// of unit length.
Vec2 headingAtEnd(const Lane& l) {
    const auto& p = l.points;
    return flat(p.back()) - flat(p[p.size() - 2]);
}

Vec2 headingAtStart(const Lane& l) { return flat(l.points[1]) - flat(l.points[0]); }

}

void RoadNetwork::requireOpen() const {
    if (finished_) throw ContentError("the road network is finished; build it before finish()");
}

// The index returned stays valid for good, but growing lanes_ can move its storage, so a Lane
// reference must not be used after this call.
int RoadNetwork::addLane(std::vector<Vec3> points, int junction) {
    requireOpen();
    if (points.size() < 2) throw ContentError("a lane needs two points at least");
    if (junction >= junctionCount()) throw ContentError("lane for junction " + std::to_string(junction) + ", which is not there");
    Lane l;
    l.points = std::move(points);
    l.junction = junction;
    lanes_.push_back(std::move(l));
    return laneCount() - 1;
}

void RoadNetwork::connect(int from, int to) {
    requireOpen();
    (void)lane(from);
    (void)lane(to);
    Lane& l = lanes_[static_cast<std::size_t>(from)];
    // A repeated link is dropped, otherwise chooseNext() would weigh that lane twice.
    if (std::find(l.next.begin(), l.next.end(), to) == l.next.end()) l.next.push_back(to);
}

int RoadNetwork::addJunction(Vec3 centre, float reach) {
    requireOpen();
    // Written as a negated test so that NaN is refused too.
    if (!(reach >= 0.0f)) throw ContentError("a junction's reach must not be negative");
    junctions_.push_back({centre, reach, {}, {}});
    return junctionCount() - 1;
}

void RoadNetwork::addStreet(int from, int to, float laneOffset) {
    requireOpen();
    const Junction& a = junction(from);
    const Junction& b = junction(to);
    const Vec2 span = flat(b.centre) - flat(a.centre);
    // The road left between the two junction edges: centres 50 m apart with reaches of 8 m leave
    // 34 m. Testing it before the division below also keeps coinciding centres from giving a NaN
    // direction.
    const float length = glm::length(span) - a.reach - b.reach;
    if (from == to || !(length > 0.1f))
        throw ContentError("no room for a street between junctions " + std::to_string(from) + " and " + std::to_string(to));
    const Vec2 d = span / glm::length(span);
    auto lane = [&](const Junction& start, const Junction& end, Vec2 dir) {
        const Vec2 side = traffic::rightOf(dir) * laneOffset;
        const Vec2 p0 = flat(start.centre) + dir * start.reach + side;
        const Vec2 p1 = flat(end.centre) - dir * end.reach + side;
        return addLane({{p0.x, start.centre.y, p0.y}, {p1.x, end.centre.y, p1.y}});
    };
    const int ab = lane(a, b, d);
    // With the direction reversed, the right-hand side is the other side of the road, so one
    // positive laneOffset keeps the two lanes apart.
    const int ba = lane(b, a, -d);
    lanes_[static_cast<std::size_t>(ab)].opposite = ba;
    lanes_[static_cast<std::size_t>(ba)].opposite = ab;
    junctions_[static_cast<std::size_t>(from)].leaving.push_back(ab);
    junctions_[static_cast<std::size_t>(to)].arriving.push_back(ab);
    junctions_[static_cast<std::size_t>(to)].leaving.push_back(ba);
    junctions_[static_cast<std::size_t>(from)].arriving.push_back(ba);
}

void RoadNetwork::measure(Lane& l) const {
    l.lengths = traffic::cumulativeLengths(l.points);
    l.length = l.lengths.back();
    l.curvature = traffic::maxCurvature(l.points);
    l.turn = traffic::turnBetween(headingAtStart(l), headingAtEnd(l));
}

void RoadNetwork::finish(float clearance) {
    requireOpen();
    for (int j = 0; j < junctionCount(); ++j) {
        const Junction& jn = junctions_[static_cast<std::size_t>(j)];
        for (int in : jn.arriving)
            for (int out : jn.leaving) {
                if (out == lanes_[static_cast<std::size_t>(in)].opposite) continue;
                const Lane& a = lanes_[static_cast<std::size_t>(in)];
                const Lane& b = lanes_[static_cast<std::size_t>(out)];
                std::vector<Vec3> path =
                    traffic::turnCurve(a.points.back(), headingAtEnd(a), b.points.front(), headingAtStart(b), kTurnSegments);
                // From here on only indices are used: this call may move lanes_ and leave a and b
                // dangling. Connectors are not entered in arriving or leaving, so the loops never
                // see them as streets.
                const int c = addLane(std::move(path), j);
                connect(in, c);
                connect(c, out);
            }
    }
    // Waits until all connectors exist, since they need their lengths as much as the streets do.
    for (Lane& l : lanes_) measure(l);

    // Connectors that share a lane in front of them queue behind each other instead.
    std::vector<std::vector<int>> previous(lanes_.size());
    // Turns the next links round, so that shareStart() can compare the lanes leading into two
    // connectors.
    for (int i = 0; i < laneCount(); ++i)
        for (int n : lanes_[static_cast<std::size_t>(i)].next) previous[static_cast<std::size_t>(n)].push_back(i);
    auto shareStart = [&](int a, int b) {
        for (int p : previous[static_cast<std::size_t>(a)])
            if (std::find(previous[static_cast<std::size_t>(b)].begin(), previous[static_cast<std::size_t>(b)].end(), p) !=
                previous[static_cast<std::size_t>(b)].end())
                return true;
        return false;
    };
    auto shareEnd = [&](const Lane& a, const Lane& b) {
        for (int n : a.next)
            if (std::find(b.next.begin(), b.next.end(), n) != b.next.end()) return true;
        return false;
    };
    for (int i = 0; i < laneCount(); ++i) {
        Lane& a = lanes_[static_cast<std::size_t>(i)];
        if (a.junction < 0) continue;
        for (int k = i + 1; k < laneCount(); ++k) {
            Lane& b = lanes_[static_cast<std::size_t>(k)];
            if (b.junction != a.junction) continue;
            // Connectors from one lane begin at the same point, so their distance would always be
            // too small; they are exempt from that test, but not when they also end in the same
            // lane.
            const bool conflict =
                shareEnd(a, b) || (!shareStart(i, k) && traffic::polylineDistance(a.points, b.points) < clearance);
            if (!conflict) continue;
            // Each pair is visited once, as k starts after i, and entered on both sides to keep
            // the relation mutual.
            a.conflicts.push_back(k);
            b.conflicts.push_back(i);
        }
    }
    // Set last, because the addLane() and connect() calls above need the network still open.
    finished_ = true;
}

const Lane& RoadNetwork::lane(int i) const {
    if (i < 0 || i >= laneCount())
        throw ContentError("lane " + std::to_string(i) + " past the end of the road network (" +
                           std::to_string(laneCount()) + " lanes)");
    return lanes_[static_cast<std::size_t>(i)];
}

const Junction& RoadNetwork::junction(int i) const {
    if (i < 0 || i >= junctionCount())
        throw ContentError("junction " + std::to_string(i) + " past the end of the road network (" +
                           std::to_string(junctionCount()) + " junctions)");
    return junctions_[static_cast<std::size_t>(i)];
}

traffic::LanePoint RoadNetwork::pointOn(int i, float s) const {
    const Lane& l = lane(i);
    return traffic::pointAlong(l.points, l.lengths, s);
}

LaneSpot RoadNetwork::nearestLane(Vec3 p, Vec2 heading, float maxDistance, bool streetsOnly) const {
    LaneSpot best;
    const float hl = glm::length(heading);
    for (int i = 0; i < laneCount(); ++i) {
        const Lane& l = lanes_[static_cast<std::size_t>(i)];
        if (streetsOnly && l.junction >= 0) continue;
        const traffic::LaneProjection pr = traffic::project(l.points, l.lengths, p);
        // At equal distance the lane with the lower index stays.
        if (pr.distance > maxDistance || (best.found() && pr.distance >= best.distance)) continue;
        // Compared where p falls on the lane, not at its start, so a bend is judged by its local
        // direction. The oncoming lane of a street gives about -1 and drops out.
        if (hl > 1e-6f && glm::dot(traffic::pointAlong(l.points, l.lengths, pr.s).direction, heading / hl) < kHeadingCos)
            continue;
        best = {i, pr.s, pr.lateral, pr.distance};
    }
    return best;
}

namespace traffic {

int chooseNext(const RoadNetwork& roads, int lane, float u) {
    const Lane& l = roads.lane(lane);
    if (l.next.empty()) return -1;
    // Both headings are taken at lane ends: a connector starts out straight on whichever way it
    // turns, and only its end shows where it leads.
    const Vec2 heading = roads.pointOn(lane, l.length).direction;
    auto weight = [&](int n) {
        const Lane& to = roads.lane(n);
        switch (turnBetween(heading, roads.pointOn(n, to.length).direction)) {
            case Turn::Straight: return 2.0f;
            case Turn::Right:
            case Turn::Left: return 1.0f;
            case Turn::UTurn: break;
        }
        return 0.0f;
    };
    float total = 0;
    for (int n : l.next) total += weight(n);
    // Only turning back is left, so every weight is zero and there is nothing to draw from.
    if (total <= 0) return l.next.front();
    // Straight, right and left weigh 2, 1 and 1, in total 4. A u of 0.6 gives 2.4; taking off 2
    // leaves 0.4, and taking off 1 more goes below zero, so right is chosen.
    float pick = glm::clamp(u, 0.0f, 0.999999f) * total;
    for (int n : l.next) {
        pick -= weight(n);
        if (pick < 0) return n;
    }
    // Reached only if rounding keeps pick from going below zero; the last lane with any weight
    // then stands in, so a U-turn still isn't picked.
    for (auto it = l.next.rbegin(); it != l.next.rend(); ++it)
        if (weight(*it) > 0) return *it;
    return l.next.back();
}

}

}
