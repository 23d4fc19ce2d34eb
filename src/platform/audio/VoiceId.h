#pragma once
// Handle to a voice in the mixer; ids are never reused, so a stale handle just reads as stopped.
#include <cstdint>

namespace trelm {

struct VoiceId {
    std::uint64_t value = 0;

    // Whether this handle refers to a voice that was started (0 means play() refused).
    explicit operator bool() const { return value != 0; }
    friend bool operator==(VoiceId, VoiceId) = default;
};

}
