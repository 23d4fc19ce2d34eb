#pragma once
// One on/off control (a key, a mouse button, a named virtual button) that any number of sources
// may hold. Changes fed between frames queue up and are read one per frame, so a press and a
// release that both land between two frames still read as down on one frame and up on the next.
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace trelm {

class DigitalInput {
public:
    // Marks `source` as holding (or no longer holding) the control.
    void setSource(std::string_view source, bool held);
    // Drops every source at once (focus lost, a feeder switched off).
    void releaseAll();
    // Whether `source` currently holds it (fed state, not the frame's snapshot).
    bool heldBy(std::string_view source) const;
    // Takes the next queued change for this frame's snapshot.
    void latch();

    // Held during this frame.
    bool held() const { return held_; }
    // Went down this frame.
    bool down() const { return down_; }
    // Went up this frame.
    bool up() const { return up_; }
    // Nothing holds it and nothing is queued, so the owner may forget it.
    bool idle() const { return holders_.empty() && queue_.empty() && !held_ && !down_ && !up_; }

private:
    void push(bool held);

    std::vector<std::string> holders_;
    std::deque<bool> queue_;
    bool held_ = false;
    bool down_ = false;
    bool up_ = false;
};

}
