/*
 * Keeps, for each lane of a finished network, the holders that have taken it, and answers whether
 * a lane's conflicting lanes are held by anyone else. Holder pointers are only compared, never
 * followed, so each must be released explicitly or it goes on blocking the lanes that conflict
 * with it.
 */
#include "platform/packages/traffic/TrafficRoads.h"

#include <algorithm>

#include "platform/core/ContentError.h"

namespace trelm {

TrafficRoads::TrafficRoads(std::shared_ptr<const RoadNetwork> network) : network_(std::move(network)) {
    if (!network_ || !network_->finished()) throw ContentError("traffic needs a finished road network");
    holders_.resize(static_cast<std::size_t>(network_->laneCount()));
}

bool TrafficRoads::isFree(int lane, const void* holder) const {
    for (int other : network_->lane(lane).conflicts)
        for (const void* h : holders_[static_cast<std::size_t>(other)])
            if (h != holder) return false;
    return true;
}

void TrafficRoads::hold(int lane, const void* holder) {
    (void)network_->lane(lane);
    auto& list = holders_[static_cast<std::size_t>(lane)];
    if (std::find(list.begin(), list.end(), holder) == list.end()) list.push_back(holder);
}

void TrafficRoads::release(int lane, const void* holder) {
    // Lanes outside the network, such as -1, change nothing.
    if (lane < 0 || lane >= network_->laneCount()) return;
    auto& list = holders_[static_cast<std::size_t>(lane)];
    list.erase(std::remove(list.begin(), list.end(), holder), list.end());
}

std::size_t TrafficRoads::holders(int lane) const {
    (void)network_->lane(lane);
    return holders_[static_cast<std::size_t>(lane)].size();
}

}
