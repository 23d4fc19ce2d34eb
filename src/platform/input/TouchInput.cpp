/*
 * Turns finger events, which may come several to a frame, into one well-formed touch per finger
 * per frame. feed() and cancelAll() only append to a finger's queue; latch() advances each track
 * by one frame's worth and rebuilds the frame's list. Two flags run apart: fedLive follows the
 * events as fed, live follows what frames have been shown.
 */
#include "platform/input/TouchInput.h"

#include <algorithm>

namespace trelm {
namespace {

bool finished(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }

}

TouchInput::Track& TouchInput::track(int id) {
    for (Track& t : tracks_)
        if (t.id == id) return t;
    tracks_.push_back({});
    tracks_.back().id = id;
    return tracks_.back();
}

void TouchInput::feed(int id, Vec2 position, TouchPhase phase) {
    if (phase == TouchPhase::Stationary) return;
    Track& t = track(id);
    // Platforms drop or repeat events now and then; keep every finger's story well formed.
    if (phase == TouchPhase::Began && t.fedLive) t.queue.push_back({position, TouchPhase::Canceled});
    // A move from a finger not known to be down starts it, as its Began was lost.
    if (phase == TouchPhase::Moved && !t.fedLive) phase = TouchPhase::Began;
    if (finished(phase) && !t.fedLive) return;
    t.queue.push_back({position, phase});
    t.fedLive = !finished(phase);
}

void TouchInput::cancelAll() {
    for (Track& t : tracks_)
        if (t.fedLive) {
            // With nothing queued, the finger is where the last frame showed it.
            const Vec2 at = t.queue.empty() ? t.touch.position : t.queue.back().position;
            t.queue.push_back({at, TouchPhase::Canceled});
            t.fedLive = false;
        }
}

void TouchInput::advance(Track& t) {
    // An ended touch stays visible for one frame and is dropped here; a new Began can take its
    // place at once.
    if (!t.live || finished(t.touch.phase)) {
        t.live = false;
        if (t.queue.empty() || t.queue.front().phase != TouchPhase::Began) return;
        const Event e = t.queue.front();
        t.queue.pop_front();
        t.touch = {t.id, e.position, Vec2(0.0f), e.position, TouchPhase::Began};
        t.live = true;
        // Stops after Began, so a tap fed whole between two frames still shows Began in one and
        // Ended in the next.
        return;
    }
    const Vec2 before = t.touch.position;
    Vec2 at = before;
    TouchPhase phase = TouchPhase::Stationary;
    // Moves merge: from x 8, moves to 10 and 14 then an end at 15 give one Ended frame with a
    // delta of 7.
    while (!t.queue.empty() && t.queue.front().phase == TouchPhase::Moved) {
        at = t.queue.front().position;
        t.queue.pop_front();
        phase = TouchPhase::Moved;
    }
    if (!t.queue.empty() && finished(t.queue.front().phase)) {
        at = t.queue.front().position;
        phase = t.queue.front().phase;
        t.queue.pop_front();
    }
    if (phase == TouchPhase::Moved && at == before) phase = TouchPhase::Stationary;
    t.touch.deltaPosition = at - before;
    t.touch.position = at;
    t.touch.phase = phase;
}

void TouchInput::latch() {
    frame_.clear();
    for (Track& t : tracks_) {
        advance(t);
        if (t.live) frame_.push_back(t.touch);
    }
    std::erase_if(tracks_, [](const Track& t) { return !t.live && t.queue.empty() && !t.fedLive; });
}

}
