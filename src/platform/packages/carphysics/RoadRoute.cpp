/*
 * Stores a street network as two parallel lists, positions and neighbour indices, and searches it
 * for routes. Nodes go in first, since join looks up both ends by the index addNode returned.
 * findRoute spreads outward from the start, noting for each node the one it was reached from, then
 * reads that trail back from the goal. joinRouteAt takes such a route and picks which of its first
 * two entries to drive to.
 */
#include "platform/packages/carphysics/RoadRoute.h"

#include <algorithm>
#include <limits>
#include <queue>

namespace trelm {
namespace {


bool isClosed(const std::vector<ClosedStreet>& closed, int a, int b) {
    for (const auto& [x, y] : closed)
        if ((x == a && y == b) || (x == b && y == a)) return true;
    return false;
}

}

int RoadGraph::addNode(Vec3 at) {
    nodes_.push_back(at);
    links_.emplace_back();
    return nodeCount() - 1;
}

void RoadGraph::join(int a, int b) {
    if (a == b) return;
    // Both lookups come before either push, so an index out of range throws with the links
    // unchanged.
    auto& from = links_.at(static_cast<std::size_t>(a));
    auto& to = links_.at(static_cast<std::size_t>(b));
    // Links are written in pairs, so checking one side is enough.
    if (std::find(from.begin(), from.end(), b) != from.end()) return;
    from.push_back(b);
    to.push_back(a);
}

int RoadGraph::nearest(Vec3 p) const {
    int best = -1;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (int i = 0; i < nodeCount(); ++i)
        if (const float d = flatDistance(nodes_[static_cast<std::size_t>(i)], p); d < bestDistance) best = i, bestDistance = d;
    return best;
}

std::vector<int> findRoute(const RoadGraph& roads, int from, int to, const std::vector<ClosedStreet>& closed) {
    const int n = roads.nodeCount();
    if (from < 0 || to < 0 || from >= n || to >= n) return {};
    // Dijkstra over street lengths: a city has a few dozen crossings, so a plain queue does.
    std::vector<float> best(static_cast<std::size_t>(n), std::numeric_limits<float>::infinity());
    std::vector<int> cameFrom(static_cast<std::size_t>(n), -1);
    using Entry = std::pair<float, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    best[static_cast<std::size_t>(from)] = 0.0f;
    open.push({0.0f, from});
    while (!open.empty()) {
        const auto [cost, at] = open.top();
        open.pop();
        if (at == to) break;
        // A node is pushed again whenever a shorter way to it turns up; its older, costlier
        // entries are dropped here.
        if (cost > best[static_cast<std::size_t>(at)]) continue;
        for (const int next : roads.neighbours(at)) {
            if (isClosed(closed, at, next)) continue;
            const float through = cost + flatDistance(roads.node(at), roads.node(next));
            if (through < best[static_cast<std::size_t>(next)]) {
                best[static_cast<std::size_t>(next)] = through;
                cameFrom[static_cast<std::size_t>(next)] = at;
                open.push({through, next});
            }
        }
    }
    // The start has no predecessor either, hence the separate test for it.
    if (from != to && cameFrom[static_cast<std::size_t>(to)] < 0) return {};
    std::vector<int> route{to};
    while (route.back() != from) route.push_back(cameFrom[static_cast<std::size_t>(route.back())]);
    std::reverse(route.begin(), route.end());
    return route;
}

std::size_t joinRouteAt(const RoadGraph& roads, const std::vector<int>& route, Vec3 at, float sideMetres) {
    if (route.size() < 2) return 0;
    const Vec3 a = roads.node(route[0]), b = roads.node(route[1]);
    const Vec2 along(b.x - a.x, b.z - a.z), to(at.x - a.x, at.z - a.z);
    const float length = glm::length(along);
    if (length < 1e-3f) return 1;
    // Metres driven along the street: from (0,0) to (10,0), a car at (4,1) gives s = 4 and side =
    // 1, so with sideMetres 3 the result is 1.
    const float s = glm::dot(to, along) / length;
    const float side = glm::length(to - along * (s / length));
    return s > 0.0f && s < length && side < sideMetres ? 1 : 0;
}

}
