#pragma once
// Fingers fed as events between frames, read as one snapshot per frame. A finger that comes down
// and lifts between two frames reads Began on one frame and Ended on the next, so a quick tap is
// never lost; several moves between frames fold into one Moved with the summed delta.
#include <deque>
#include <vector>

#include "platform/input/Touch.h"

namespace trelm {

class TouchInput {
public:
    // Feeds an event for finger `id`. Stationary is implied by the absence of events and ignored.
    void feed(int id, Vec2 position, TouchPhase phase);
    // Cancels every finger (focus lost).
    void cancelAll();
    // Builds this frame's snapshot from the queued events.
    void latch();
    // Fingers of this frame, in the order they came down.
    const std::vector<Touch>& touches() const { return frame_; }

private:
    struct Event {
        Vec2 position;
        TouchPhase phase;
    };
    struct Track {
        int id = 0;
        std::deque<Event> queue;
        Touch touch;
        bool live = false;     // in the snapshot
        bool fedLive = false;  // down as far as the fed events go
    };
    void advance(Track& t);
    Track& track(int id);

    std::vector<Track> tracks_;
    std::vector<Touch> frame_;
};

}
