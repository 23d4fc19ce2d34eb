/*
 * Keeps a list of the fingers that are down, each with its number, and searches it for every
 * lookup.
 */
#include "platform/input/FingerSlots.h"

#include <algorithm>

namespace trelm {

int FingerSlots::slot(std::int64_t device, std::int64_t finger, bool comingDown) {
    for (const Finger& f : fingers_)
        if (f.device == device && f.finger == finger) return f.slot;
    if (!comingDown) return -1;
    // With 0 reserved and 1 and 3 taken, the search stops at 2.
    int next = 0;
    while (next == reserved_ ||
           std::any_of(fingers_.begin(), fingers_.end(), [next](const Finger& f) { return f.slot == next; }))
        ++next;
    fingers_.push_back({device, finger, next});
    return next;
}

void FingerSlots::release(int slot) {
    std::erase_if(fingers_, [slot](const Finger& f) { return f.slot == slot; });
}

}
