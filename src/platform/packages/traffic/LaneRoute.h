#pragma once
// Where a car is on the roads and where it goes next: the lane it is on, how far along it the
// point it tracks has come, and the lanes it has chosen after it. Plain data over a finished
// network that outlives it.
#include <cstddef>
#include <vector>

#include "platform/packages/traffic/RoadNetwork.h"

namespace trelm {

class LaneRoute {
public:
    // Starts on `lane`, `s` metres along it, with nothing chosen after it.
    void start(const RoadNetwork& roads, int lane, float s);
    // Leaves the roads: an empty plan.
    void clear();
    bool empty() const { return lanes_.empty(); }
    // The i-th lane of the plan (0: the one the car is on), or -1 past its end.
    int lane(std::size_t i = 0) const { return i < lanes_.size() ? lanes_[i] : -1; }
    std::size_t size() const { return lanes_.size(); }
    // Metres along the current lane.
    float s() const { return s_; }
    // Metres right of the current lane (negative: left), and the distance from it, where the
    // tracked point was last.
    float lateral() const { return lateral_; }
    float offLane() const { return offLane_; }

    // Chooses lanes on until the plan holds `count`, taking a u in [0, 1) from `draw()` at each
    // end (see traffic::chooseNext); a dead end ends the plan.
    template <class Draw>
    void plan(std::size_t count, Draw&& draw) {
        while (!lanes_.empty() && lanes_.size() < count) {
            const int next = traffic::chooseNext(*roads_, lanes_.back(), draw());
            if (next < 0) return;
            lanes_.push_back(next);
        }
    }

    // Measures `p` against the current lane, moving on into the planned ones once it has passed
    // the current lane's end. Returns how many lanes it left behind.
    int track(Vec3 p);
    // Metres from the tracked point to the end of the plan's i-th lane.
    float toEndOf(std::size_t i) const;
    // The point `ahead` metres on along the plan from the tracked point, `offset` metres to the
    // right of the lanes; the plan's last point when the plan is shorter.
    traffic::LanePoint pointAhead(float ahead, float offset = 0) const;

private:
    const Lane& at(std::size_t i) const { return roads_->lane(lanes_[i]); }

    const RoadNetwork* roads_ = nullptr;
    std::vector<int> lanes_;
    float s_ = 0;
    float lateral_ = 0;
    float offLane_ = 0;
};

}
