#pragma once
// The roads as the traffic shares them while it drives: the finished network, and which cars are
// on (or have taken) which junction connector, so that cars on crossing paths take turns.
#include <memory>
#include <vector>

#include "platform/packages/traffic/RoadNetwork.h"

namespace trelm {

class TrafficRoads {
public:
    // Takes a finished network; an unfinished one raises a content error.
    explicit TrafficRoads(std::shared_ptr<const RoadNetwork> network);

    const RoadNetwork& network() const { return *network_; }

    // Whether connector `lane` is free for `holder`: no other car holds a connector whose path
    // crosses or joins it. Cars may share one connector; they queue on it.
    bool isFree(int lane, const void* holder) const;
    // Takes connector `lane` for `holder` until released (at most once per holder and lane).
    void hold(int lane, const void* holder);
    void release(int lane, const void* holder);
    // Cars holding `lane` now.
    std::size_t holders(int lane) const;

private:
    std::shared_ptr<const RoadNetwork> network_;
    std::vector<std::vector<const void*>> holders_;  // per lane
};

}
