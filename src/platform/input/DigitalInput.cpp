#include "platform/input/DigitalInput.h"

#include <algorithm>

namespace trelm {
namespace {

// A stuck feeder mashing a control faster than frames run must not build up seconds of lag.
constexpr std::size_t kMaxQueued = 8;

}

void DigitalInput::setSource(std::string_view source, bool held) {
    const bool before = !holders_.empty();
    auto it = std::find(holders_.begin(), holders_.end(), source);
    if (held && it == holders_.end()) holders_.emplace_back(source);
    if (!held && it != holders_.end()) holders_.erase(it);
    const bool after = !holders_.empty();
    if (before != after) push(after);
}

void DigitalInput::releaseAll() {
    if (holders_.empty()) return;
    holders_.clear();
    push(false);
}

bool DigitalInput::heldBy(std::string_view source) const {
    return std::find(holders_.begin(), holders_.end(), source) != holders_.end();
}

void DigitalInput::push(bool held) {
    queue_.push_back(held);
    // Entries alternate, so dropping the oldest pair keeps the final state right.
    if (queue_.size() > kMaxQueued) queue_.erase(queue_.begin(), queue_.begin() + 2);
}

void DigitalInput::latch() {
    down_ = up_ = false;
    if (queue_.empty()) return;
    const bool next = queue_.front();
    queue_.pop_front();
    if (next == held_) return;
    held_ = next;
    down_ = next;
    up_ = !next;
}

}
