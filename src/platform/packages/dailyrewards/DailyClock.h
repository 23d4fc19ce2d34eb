#pragma once
// The calendar the daily rewards read (engine.service<DailyClock>()): the local date from the
// system clock, or a date set by hand for tests and replays.
#include <optional>

namespace trelm {

class Engine;

class DailyClock {
public:
    explicit DailyClock(Engine&) {}

    // Today's local date as yyyymmdd.
    int today() const;
    // Fixes the date to `code` until useSystemClock(); false (nothing changes) when it is no date.
    bool setToday(int code);
    // Goes back to the system clock.
    void useSystemClock() { fixed_.reset(); }

private:
    std::optional<int> fixed_;
};

}
