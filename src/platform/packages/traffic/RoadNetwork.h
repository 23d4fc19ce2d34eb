#pragma once
// The roads the traffic drives: lanes (directed polylines) that lead from the end of one into the
// start of the next, and square junctions whose connector lanes carry cars across. A scene lays
// out junctions and two-way streets (or lanes by hand), calls finish() once, and hands the result
// to the traffic; nothing changes it after that.
#include <vector>

#include "platform/core/Math.h"
#include "platform/packages/traffic/LaneMath.h"

namespace trelm {

struct Lane {
    std::vector<Vec3> points;
    int junction = -1;             // the junction a connector crosses; -1 on a street
    int opposite = -1;             // the lane of the same street going the other way
    std::vector<int> next;         // lanes that go on from its end
    // Measured by finish():
    std::vector<float> lengths;    // distance along the lane at each point
    float length = 0;
    float curvature = 0;           // of its tightest bend, 1/m
    traffic::Turn turn = traffic::Turn::Straight;  // which way it leaves its start
    std::vector<int> conflicts;    // connectors of its junction whose paths cross or join its own
};

struct Junction {
    Vec3 centre{0.0f};
    float reach = 0;               // streets stop this far short of the centre
    std::vector<int> arriving;     // street lanes that end here
    std::vector<int> leaving;      // street lanes that start here
};

// A place on a lane: `s` metres along it, `lateral` metres to its right.
struct LaneSpot {
    int lane = -1;
    float s = 0;
    float lateral = 0;
    float distance = 0;
    bool found() const { return lane >= 0; }
};

class RoadNetwork {
public:
    // A lane from its first point to its last (at least two), crossing `junction` when it is a
    // connector. Returns its index. Misuse of the network raises a content error.
    int addLane(std::vector<Vec3> points, int junction = -1);
    // Lets cars go on from the end of `from` into the start of `to`.
    void connect(int from, int to);
    // A square crossing at `centre`; streets that meet it stop `reach` metres short of it.
    int addJunction(Vec3 centre, float reach);
    // A two-way street between two junctions: one lane each way, `laneOffset` metres right of
    // the middle of the road (right-hand traffic).
    void addStreet(int from, int to, float laneOffset);
    // Joins every street lane that arrives at a junction to every one that leaves it, except
    // back the way it came (so a dead end stays a dead end), and measures every lane.
    // Connectors whose paths come closer than `clearance` metres, or that lead into the same
    // lane, conflict: one car at a time of either may be on them. Call once, after building.
    void finish(float clearance = 2.5f);
    bool finished() const { return finished_; }

    int laneCount() const { return static_cast<int>(lanes_.size()); }
    // Lane i; raises a content error past the end.
    const Lane& lane(int i) const;
    int junctionCount() const { return static_cast<int>(junctions_.size()); }
    const Junction& junction(int i) const;

    // The point `s` metres along lane `lane` and its direction there.
    traffic::LanePoint pointOn(int lane, float s) const;
    // The nearest lane to `p` within `maxDistance` whose direction there is within 60 degrees of
    // `heading` (any direction when `heading` is zero); streets only when asked. None when no
    // lane is near enough.
    LaneSpot nearestLane(Vec3 p, Vec2 heading, float maxDistance, bool streetsOnly = false) const;

private:
    void requireOpen() const;
    void measure(Lane& lane) const;

    std::vector<Lane> lanes_;
    std::vector<Junction> junctions_;
    bool finished_ = false;
};

namespace traffic {

// Where a car goes on from the end of `lane`, for `u` in [0, 1): one of its next lanes, straight
// on twice as likely as either turn (judged by the heading each leads to), and turning back only
// when nothing else goes on. -1 at a dead end. Needs a finished network.
int chooseNext(const RoadNetwork& roads, int lane, float u);

}

}
