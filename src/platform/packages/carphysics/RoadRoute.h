#pragma once
// The roads as an enemy driver finds its way along them: crossings (and road ends) joined by
// streets, and the shortest way between two of them. Plain data that a scene fills from its own
// road network once; the search is tested without an engine.
#include <utility>
#include <vector>

#include "platform/core/Math.h"

namespace trelm {

class RoadGraph {
public:
    // A crossing or a road end at `at`; returns its index.
    int addNode(Vec3 at);
    // A street between two nodes, driven both ways. Joining a node to itself, or twice, adds nothing.
    void join(int a, int b);

    int nodeCount() const { return static_cast<int>(nodes_.size()); }
    bool empty() const { return nodes_.empty(); }
    Vec3 node(int i) const { return nodes_.at(static_cast<std::size_t>(i)); }
    const std::vector<int>& neighbours(int i) const { return links_.at(static_cast<std::size_t>(i)); }
    // The node nearest to `p` across the ground (height ignored), -1 when there is none.
    int nearest(Vec3 p) const;

private:
    std::vector<Vec3> nodes_;
    std::vector<std::vector<int>> links_;
};

// A street taken out of the search (a way the driver gave up on), either direction.
using ClosedStreet = std::pair<int, int>;

// The shortest way along the streets from node `from` to node `to`, both included, leaving out
// the streets in `closed`. Just `from` when the two are one; empty when no way is left or an
// index is out of range.
std::vector<int> findRoute(const RoadGraph& roads, int from, int to, const std::vector<ClosedStreet>& closed = {});

// Where a car at `at` joins a route: the route's first node, or the second when the car is
// already on the street between them (within `sideMetres` of it and past its first end), so a
// car mid-street drives on instead of turning back to the crossing behind it.
std::size_t joinRouteAt(const RoadGraph& roads, const std::vector<int>& route, Vec3 at, float sideMetres);

}
