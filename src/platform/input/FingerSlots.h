#pragma once
// Small numbers for fingers. A platform names a finger by its device and a finger id that may be
// large and is unique only on that device (SDL's touch and finger ids); the input service wants a
// small number per finger while it is down. A finger coming down takes the lowest number free.
#include <cstdint>
#include <vector>

namespace trelm {

class FingerSlots {
public:
    // `reserved` is never given out (a number another feeder uses, such as the mouse's finger).
    explicit FingerSlots(int reserved = -1) : reserved_(reserved) {}

    // The number of (device, finger); a finger coming down gets one, any other unknown finger -1
    // (its start was never seen).
    int slot(std::int64_t device, std::int64_t finger, bool comingDown);
    // The finger with number `slot` lifted: the number is free again.
    void release(int slot);
    // Every finger let go at once (the window lost the focus).
    void clear() { fingers_.clear(); }

private:
    struct Finger {
        std::int64_t device = 0, finger = 0;
        int slot = 0;
    };
    std::vector<Finger> fingers_;
    int reserved_;
};

}
